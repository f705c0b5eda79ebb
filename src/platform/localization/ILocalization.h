#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

// The text lookup: texts by key in the current locale, with numbered placeholders and plural
// blocks filled from the values. The layout builder localises layouts through it, and windows and
// utilities that write their own texts use the same one. It lives in the platform layer only
// because the layout builder calls it; the game's implementation is DefaultLocalization.
class ILocalization {
public:
    virtual ~ILocalization() = default;

    // The key's text in the current locale with the values filled in, or the key itself when
    // there is no such text.
    virtual std::string getLocalizedText(std::string_view key, const Value::Array& values) const = 0;
    std::string getLocalizedText(std::string_view key) const { return getLocalizedText(key, Value::Array{}); }
    // The locales of the first entry of the table.
    virtual std::vector<std::string> getLocales() const = 0;
    // Every key, sorted ascending.
    virtual const std::vector<std::string>& getKeys() const = 0;
    // Empty when there is no current locale.
    virtual const std::string& locale() const = 0;
    virtual void setLocale(std::string locale) = 0;
};

} // namespace wsp
