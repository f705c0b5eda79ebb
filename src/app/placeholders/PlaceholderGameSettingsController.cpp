/*
 * Connects the exit button bound from the layout to the exit message window. The viewer only holds
 * the button; the controller listens to it from show to hide.
 */
#include "app/placeholders/PlaceholderGameSettingsController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "platform/ui/Button.h"

namespace wsp {

void PlaceholderGameSettingsViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_exitButton", _exitButton);
}

void PlaceholderGameSettingsController::post_component_show() {
    BaseComponentController::post_component_show();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    SoundManager* sound = _services != nullptr ? _services->sound : nullptr;
    if (const auto& exit = _viewer.exitButton()) {
        // Captures the two service pointers, not this, and either may be null: without sound the
        // window still opens, without a manager the tap only plays the sound.
        _exitListener = exit->addEventListener(Button::TRIGGERED, [manager, sound](const Event&) {
            if (sound != nullptr) sound->playSound("tap");
            if (manager == nullptr) return;
            manager->show("component_end_level_message");
        });
    }
}

// An id of 0 means no listener is attached; resetting it keeps a second hide from removing the
// same one again.
void PlaceholderGameSettingsController::component_hide() {
    if (const auto& exit = _viewer.exitButton(); exit && _exitListener != 0) exit->removeEventListener(Button::TRIGGERED, _exitListener);
    _exitListener = 0;
    BaseComponentController::component_hide();
}

} // namespace wsp
