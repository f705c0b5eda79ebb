/*
 * Connects the stars counter to the profile's coin quantity before each show and opens the
 * need-more-stars window on a tap. The tap listener exists only between post_component_show and
 * component_hide or destruction.
 */
#include "map/windows/StarsComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"
#include "map/windows/StarsComponentViewer.h"
#include "platform/ui/Button.h"

namespace wsp {

StarsComponentController::~StarsComponentController() { stopListening(); }

void StarsComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    _viewer.setTouchable(params.isNull() || (params.isBool() && params.asBool()));
    // Handing the model over at every show also makes the viewer take a new start value for its
    // sound.
    _viewer.setModel(_user != nullptr ? &_user->getCoin() : nullptr);
}

void StarsComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Drops the listener of a show that had no hide after it; otherwise one tap would run tapped
    // twice.
    stopListening();
    _tapListener = _viewer.addEventListener(Button::TRIGGERED, [this](const Event&) { tapped(); });
}

void StarsComponentController::tapped() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return;
    // An open window is hidden first, so that it is shown anew with the from-stars parameter.
    if (manager->isOpened(MORE_STARS)) manager->hide(MORE_STARS);
    manager->show(MORE_STARS, Value(FROM_STARS));
}

void StarsComponentController::stopListening() {
    if (_tapListener != 0) _viewer.removeEventListener(Button::TRIGGERED, _tapListener);
    _tapListener = 0;
}

void StarsComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
