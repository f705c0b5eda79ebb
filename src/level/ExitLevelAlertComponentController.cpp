/*
 * Turns the alert's two button events into an action and a close. Showing the component subscribes
 * to the viewer's quit and cancel events; quit first asks the game component's controller to
 * terminate the game, and then both answers run close(). Closing drops the subscriptions before
 * the component manager is asked to hide the alert, and component_hide() drops them too, for a
 * hide that did not begin with a tap.
 */
#include "level/ExitLevelAlertComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "level/ExitLevelAlertComponentViewer.h"
#include "level/IGameScreenController.h"
#include "level/LevelClassNames.h"

namespace wsp {

ExitLevelAlertComponentController::ExitLevelAlertComponentController(ExitLevelAlertComponentViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent), _viewer(viewer) {}

void ExitLevelAlertComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _quitListener = _viewer.addEventListener(ExitLevelAlertComponentViewer::QUIT_TRIGGERED, [this](const Event&) {
        ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
        if (manager != nullptr) {
            auto controller = manager->takeController(LevelClassNames::COMPONENT_GAME);
            // The cast gives null when there is no controller or it is no game screen; the alert
            // then just closes.
            if (auto* screen = dynamic_cast<IGameScreenController*>(controller.get())) screen->terminateGame();
        }
        close();
    });
    _cancelListener = _viewer.addEventListener(ExitLevelAlertComponentViewer::CANCEL_TRIGGERED, [this](const Event&) { close(); });
}

void ExitLevelAlertComponentController::stopListening() {
    // An id of 0 means not subscribed, so a second call in a row removes nothing.
    if (_quitListener != 0) _viewer.removeEventListener(ExitLevelAlertComponentViewer::QUIT_TRIGGERED, _quitListener);
    if (_cancelListener != 0) _viewer.removeEventListener(ExitLevelAlertComponentViewer::CANCEL_TRIGGERED, _cancelListener);
    _quitListener = _cancelListener = 0;
}

void ExitLevelAlertComponentController::close() {
    stopListening();
    if (_services != nullptr && _services->componentManager != nullptr) {
        _services->componentManager->hide("component_end_level_message");
    }
}

void ExitLevelAlertComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
