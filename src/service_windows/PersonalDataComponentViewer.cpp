/*
 * Fills the window with three lines, each made of a localized label, a space and the value handed
 * in. The fields and buttons are found by name in bindParts, which has to run before updateText,
 * because a field still null then is passed over silently.
 */
#include "service_windows/PersonalDataComponentViewer.h"

#include "core/ApplicationServices.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void PersonalDataComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_termsOfUseButton", _termsOfUseButton);
    bindings.bind("_privacyPolicyButton", _privacyPolicyButton);
    bindings.bind("_deleteButton", _deleteButton);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_ID", _ID);
    bindings.bind("_gameVersion", _gameVersion);
    bindings.bind("_contentVersion", _contentVersion);
}

// Without services or a localization the key itself stands in as the label, so a user id of 42
// would read "settings_data_ID 42" and the line is never left without its value.
std::string PersonalDataComponentViewer::text(const char* key) const {
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    return texts != nullptr ? texts->getLocalizedText(key) : std::string(key);
}

void PersonalDataComponentViewer::updateText(const std::string& userId, const std::string& gameVersion,
                                             const std::string& contentVersion) {
    if (_ID) _ID->setText(text("settings_data_ID") + " " + userId);
    if (_gameVersion) _gameVersion->setText(text("settings_game_version") + " " + gameVersion);
    if (_contentVersion) _contentVersion->setText(text("settings_content_version") + " " + contentVersion);
}

} // namespace wsp
