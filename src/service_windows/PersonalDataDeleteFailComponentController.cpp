/*
 * Connects the retry and OK buttons to the component manager for as long as the window is shown:
 * every show wires them afresh and a hide drops the wiring. Without a manager neither button gets
 * a handler.
 */
#include "service_windows/PersonalDataDeleteFailComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "service_windows/PersonalDataComponentController.h"
#include "service_windows/PersonalDataDeleteFailComponentViewer.h"

namespace wsp {

void PersonalDataDeleteFailComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _buttons.clear();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return;
    _buttons.listen(_viewer.retryButton(), [manager] {
        manager->hide(COMPONENT_NAME);
        // The window is looked up at the press, not at the show. If it is absent or of another
        // type the cast gives null, and retry has then only hidden this window.
        auto window = std::dynamic_pointer_cast<PersonalDataComponentController>(manager->takeController(PERSONAL_DATA));
        if (window) window->tryToDeleteUserData();
    });
    _buttons.listen(_viewer.okButton(), [manager] {
        manager->hide(PERSONAL_DATA);
        manager->hide(COMPONENT_NAME);
    });
}

void PersonalDataDeleteFailComponentController::component_hide() {
    _buttons.clear();
    BaseComponentController::component_hide();
}

} // namespace wsp
