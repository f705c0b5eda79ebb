#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseController.h"

namespace wsp {

// Carries the program's locale: the one the platform application picks at start from the
// device's first language, and the list of locales the game ships.
//
// The two settings are shared by every instance; instead of class-wide fields they live in one
// Locales object that the application owns and hands to each controller it makes (the registry's
// factory for "localization_controller" captures it), so several applications can run in one
// process.
class LocalizationController : public BaseController {
public:
    static constexpr std::string_view LOG_NAME = "LocalizationController";

    struct Locales {
        std::string locale;                        // empty until validateLocale
        std::vector<std::string> availableLocales; // empty until the game sets it
    };

    LocalizationController(IBaseController* baseController, std::shared_ptr<Locales> locales);

    // The supported locale of a locale's language (the part before the first "_"): "ru", "de",
    // "fr" and "es" give "ru_RU", "de_DE", "fr_FR" and "es_LA"; anything else "en_US".
    static std::string supportedLocale(std::string_view locale);
    // Stores the supported locale of the given one.
    void validateLocale(std::string_view locale);

    const std::string& locale() const { return _locales->locale; }
    const std::vector<std::string>& availableLocales() const { return _locales->availableLocales; }
    void setAvailableLocales(std::vector<std::string> locales) { _locales->availableLocales = std::move(locales); }

    std::string_view logName() const { return LOG_NAME; }

private:
    std::shared_ptr<Locales> _locales;
};

} // namespace wsp
