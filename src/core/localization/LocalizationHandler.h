#pragma once

#include <optional>
#include <string>

#include "platform/layout/ILayoutTextHandler.h"

namespace wsp {

class ILocalization;

// The localisation handler the component manager gives the layout builder: "localizeKey" texts
// come from the game's lookup (a key it lacks shows as itself), and a text field that sizes
// itself to its text gets its pivot at its centre once the text is in, so its layout position is
// where the middle of the text stands whatever the length of the locale's text.
class LocalizationHandler : public ILayoutTextHandler {
public:
    explicit LocalizationHandler(const ILocalization& localization) : _localization(localization) {}

    std::optional<std::string> localize(const std::string& key) override;
    void textLocalized(DisplayObject& object, const std::string& text, const Value& params) override;

private:
    const ILocalization& _localization;
};

} // namespace wsp
