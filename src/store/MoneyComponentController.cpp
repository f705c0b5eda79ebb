/*
 * Connects the cash counter to the profile's cash and to the bank window. Each show hands the
 * viewer its model; a tap locks the counter, and the bank's hide event unlocks it. The listeners
 * hold a weak reference to _alive, which expires with the controller, so a late event does
 * nothing.
 */
#include "store/MoneyComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/sound/SoundManager.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"
#include "platform/ui/Button.h"
#include "store/MoneyComponentViewer.h"

namespace wsp {

MoneyComponentController::MoneyComponentController(MoneyComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {
    // The viewer lives as long as this controller; the tap listener goes with it.
    std::weak_ptr<int> alive = _alive;
    _viewer.addEventListener(Button::TRIGGERED, [this, alive](const Event&) {
        if (!alive.expired()) handler_bankTriggered();
    });
}

// The component manager may die first at shutdown: its listener stays and finds this controller
// gone.
MoneyComponentController::~MoneyComponentController() = default;

void MoneyComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    _viewer.setTouchable(params.isBool() ? params.asBool() : true);
    // Without a user the viewer gets null and keeps the number it last had.
    _viewer.setModel(_s.user != nullptr ? &_s.user->getCash() : nullptr);
}

void MoneyComponentController::setLeftMode(bool left) {
    _leftMode = left;
    _viewer.setLeftMode(left);
}

void MoneyComponentController::blockUpdateText(bool block) { _viewer.setBlockUpdateText(block); }

void MoneyComponentController::incrementValueFake(std::int32_t amount) { _viewer.incrementValueFake(amount); }

void MoneyComponentController::handler_bankTriggered() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    // Tested before anything changes, so a tap while the bank is open does not lock the counter.
    if (manager == nullptr || manager->isOpened(BANK)) return;
    _viewer.setTouchable(false);
    // Added at the first tap and then kept; a non-zero id stops later taps from adding more. It is
    // in place before the bank is shown, so even an immediate hide unlocks the counter.
    if (_hideListener == 0) {
        std::weak_ptr<int> alive = _alive;
        _hideListener = manager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this, alive](const Event& e) {
            if (!alive.expired() && e.data()["name"].asString() == BANK) _viewer.setTouchable(true);
        });
    }
    if (_services->sound != nullptr) _services->sound->playSound("tap");
    manager->show(BANK);
    if (_s.sendClickBtnOpenBank) _s.sendClickBtnOpenBank();
}

} // namespace wsp
