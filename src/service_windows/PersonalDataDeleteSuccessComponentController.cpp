/*
 * Wires the OK button at each show and unwires it at hide; a press plays the tap sound, if there
 * is a sound manager, and then calls the quit function given at construction.
 */
#include "service_windows/PersonalDataDeleteSuccessComponentController.h"

#include "core/ApplicationServices.h"
#include "core/sound/SoundManager.h"
#include "service_windows/PersonalDataDeleteSuccessComponentViewer.h"

namespace wsp {

void PersonalDataDeleteSuccessComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _buttons.clear();
    SoundManager* sound = _services != nullptr ? _services->sound : nullptr;
    _buttons.listen(_viewer.okButton(), [this, sound] {
        if (sound != nullptr) sound->playSound("tap");
        // Calling an empty std::function throws, so without one the press ends here.
        if (_quit) _quit();
    });
}

void PersonalDataDeleteSuccessComponentController::component_hide() {
    _buttons.clear();
    BaseComponentController::component_hide();
}

} // namespace wsp
