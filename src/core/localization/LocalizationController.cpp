/*
 * Maps a locale to one of five supported ones and stores the choice in the settings object shared
 * by the controllers.
 */
#include "core/localization/LocalizationController.h"

#include <stdexcept>
#include <utility>

namespace wsp {

LocalizationController::LocalizationController(IBaseController* baseController, std::shared_ptr<Locales> locales)
    : BaseController(baseController), _locales(std::move(locales)) {
    // The accessors dereference the pointer unchecked, so a null one must stop here.
    if (!_locales) throw std::invalid_argument("LocalizationController: no locale settings given");
}

std::string LocalizationController::supportedLocale(std::string_view locale) {
    // Without a "_" the whole text is the language, so "ru" and "ru_RU" match alike.
    const std::string_view language = locale.substr(0, locale.find('_'));
    if (language == "ru") return "ru_RU";
    if (language == "de") return "de_DE";
    if (language == "fr") return "fr_FR";
    if (language == "es") return "es_LA";
    return "en_US";
}

void LocalizationController::validateLocale(std::string_view locale) { _locales->locale = supportedLocale(locale); }

} // namespace wsp
