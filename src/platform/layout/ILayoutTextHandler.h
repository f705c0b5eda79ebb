#pragma once
#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp {

class DisplayObject;

// The text lookup the layout builder fills "localizeKey" texts through, and the hook it calls
// after it has put a localised text into an object (the text of a text field, the label of a
// button); the game's localisation handler implements both. No text for a key: the key itself
// is shown.
class ILayoutTextHandler {
public:
    virtual ~ILayoutTextHandler() = default;
    virtual std::optional<std::string> localize(const std::string& key) = 0;
    // `object` is the text field that took the text; `params` its element's parameters.
    virtual void textLocalized(DisplayObject& object, const std::string& text, const Value& params) {
        (void)object;
        (void)text;
        (void)params;
    }
};

} // namespace wsp
