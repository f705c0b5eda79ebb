#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/localization/ILocalization.h"

namespace wsp {

// The game's text lookup over the strings table (key -> locale -> text).
//
// Text syntax, values numbered from 1: "=N=" stands for the N-th value; "=N|A|B|C=" is a plural
// block that becomes one of its three forms, chosen by the plural category of the N-th value in
// the locale's language (forms hold no digit and no "|", the third no "="; PluralRules says which
// form each category takes). Blocks are resolved before placeholders, and only the first
// placeholder of each number is filled. A missing key or text shows the key itself.
//
// The locale is this lookup's own: the game makes one lookup, so keeping it per instance rather
// than class-wide changes nothing it does.
class DefaultLocalization : public ILocalization {
public:
    // table: the strings object (anything else counts as no table); locale empty for none.
    explicit DefaultLocalization(Value table, std::string locale = "");

    using ILocalization::getLocalizedText;
    std::string getLocalizedText(std::string_view key, const Value::Array& values) const override;
    std::vector<std::string> getLocales() const override;
    const std::vector<std::string>& getKeys() const override;
    const std::string& locale() const override { return _locale; }
    void setLocale(std::string locale) override { _locale = std::move(locale); }

    // Resolves every plural block of number id in text by value, for the given locale.
    static std::string replaceDeclension(std::string_view text, const Value& value, int id, std::string_view locale);
    // The form (1, 2 or 3) a value chooses in a locale.
    static int formNumber(const Value& value, std::string_view locale);
    // A value as the text a placeholder shows.
    static std::string valueText(const Value& value);

private:
    Value _table;
    std::string _locale;
    mutable std::optional<std::vector<std::string>> _keys;
};

} // namespace wsp
