/*
 * Turns the window's parameter into a booster ident at each show, fills the viewer with that
 * booster's picture and owned count, and reacts to the close and continue buttons. The ident is
 * kept from the show to the tap, and both look its prototype up afresh through the services. The
 * button listeners are added after each show and removed at the hide, at the next show or at
 * destruction, through the viewer's buttons.
 */
#include "map/windows/NewStartBoostersComponentController.h"

#include <cmath>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/IStartBoosterPrototypeCollection.h"
#include "data/StartBoosterPrototype.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/StartUserBoosterData.h"
#include "data/UserData.h"
#include "level/StartLevelController.h"
#include "platform/ui/Button.h"

namespace wsp {

NewStartBoostersComponentController::NewStartBoostersComponentController(NewStartBoostersComponentViewer& viewer,
                                                                         IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {}

NewStartBoostersComponentController::~NewStartBoostersComponentController() { stopListening(); }

std::shared_ptr<StartBoosterPrototype> NewStartBoostersComponentController::prototype() const {
    const IStartBoosterPrototypeCollection* prototypes = _s.prototypes ? _s.prototypes() : nullptr;
    return prototypes != nullptr && !_boosterIdent.empty() ? prototypes->getBoosterByIdent(_boosterIdent) : nullptr;
}

void NewStartBoostersComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // A second show without a hide in between would overwrite the two ids and leave the old
    // listeners on the buttons, so one tap would then be handled twice.
    stopListening();
    if (const auto& button = viewer().closeButton()) {
        _closeListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { close(); });
    }
    if (const auto& button = viewer().continueButton()) {
        _continueListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { onContinue(); });
    }
    const Value& param = additionalControllerParams;
    _boosterIdent.clear();
    if (param.isString()) {
        _boosterIdent = param.asString();
    } else if (param.isNumber() && std::isfinite(param.asNumber()) && std::abs(param.asNumber()) < 1e9) {
        // The finite and range checks keep this cast defined. The cast drops a fraction, so 2.0
        // and 2.7 both become "2".
        _boosterIdent = std::to_string(static_cast<long long>(param.asNumber()));
    }
    // Cleared ahead of the early returns, so that an ident that fails below doesn't leave the
    // picture and count of an earlier showing.
    viewer().showNothing();
    if (_boosterIdent.empty()) return;
    if (!prototype()) {
        log(*this, "no start-booster prototype", _boosterIdent);
        return;
    }
    UserData* user = _s.user ? _s.user() : nullptr;
    const auto owned = user != nullptr ? user->getStartBoostersCollection().getBoosterByIdent(_boosterIdent) : nullptr;
    // A known booster of which the player has no record, or a missing profile, shows a count of 0.
    viewer().fill(_boosterIdent, owned ? static_cast<std::int64_t>(owned->getValue()) : 0);
}

void NewStartBoostersComponentController::onContinue() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    // The tap has sounded by now, but without a prototype the window stays open and only close
    // leaves it.
    if (!prototype()) return;
    if (StartLevelController* start = _s.start ? _s.start() : nullptr) start->startNextMainLevel();
    if (ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr) manager->hide(COMPONENT_NAME);
}

void NewStartBoostersComponentController::close() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    if (ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr) manager->hide(COMPONENT_NAME);
}

void NewStartBoostersComponentController::stopListening() {
    // Id 0 means that nothing is registered, which lets the show, the hide and the destructor all
    // call this in any order.
    if (_closeListener != 0 && viewer().closeButton()) viewer().closeButton()->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_continueListener != 0 && viewer().continueButton()) {
        viewer().continueButton()->removeEventListener(Button::TRIGGERED, _continueListener);
    }
    _closeListener = _continueListener = 0;
}

void NewStartBoostersComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
