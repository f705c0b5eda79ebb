/*
 * Wires one button to open or close the settings window. The listener lives from one show to the
 * next hide, and its id, zero when there is none, is the only state kept here.
 */
#include "service_windows/SettingsButtonComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "platform/ui/Button.h"
#include "service_windows/SettingsButtonComponentViewer.h"

namespace wsp {

// Reads the button through the viewer, so the viewer must still exist when the controller is
// destroyed.
SettingsButtonComponentController::~SettingsButtonComponentController() { stopListening(); }

void SettingsButtonComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // A second show without a hide would otherwise leave two listeners, and one press would open
    // the window and close it again.
    stopListening();
    if (const auto& button = _viewer.settingsButton()) {
        // The listener captures this, so it must be removed before the controller goes; the call
        // is virtual, so a subclass's handler gets the press.
        _listener = button->addEventListener(Button::TRIGGERED, [this](const Event& e) { handler_settingsButtonTriggered(e); });
    }
}

void SettingsButtonComponentController::handler_settingsButtonTriggered(const Event&) {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr) {
        if (manager->isOpened(SETTINGS)) manager->hide(SETTINGS);
        else manager->show(SETTINGS);
    }
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
}

void SettingsButtonComponentController::stopListening() {
    if (const auto& button = _viewer.settingsButton(); button && _listener != 0) button->removeEventListener(Button::TRIGGERED, _listener);
    _listener = 0;
}

void SettingsButtonComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
