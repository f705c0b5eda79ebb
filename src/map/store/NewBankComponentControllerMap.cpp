/*
 * Ties the bank window to the map's HUD and to the rewards of a purchase. Showing and hiding the
 * window both run the base step first, then switch the HUD pieces through one helper. A successful
 * purchase packs the chosen product's rewards into a window request and then hides the bank.
 */
#include "map/store/NewBankComponentControllerMap.h"

#include "core/IBankProductData.h"
#include "core/components/ComponentManager.h"
#include "data/RewardPrototype.h"
#include "data/bank/BankPackProto.h"
#include "data/reward/TakeRewardComponentController.h"

namespace wsp {

void NewBankComponentControllerMap::post_component_show() {
    NewBankComponentController::post_component_show();
    showHud(false);
}

void NewBankComponentControllerMap::component_hide() {
    NewBankComponentController::component_hide();
    showHud(true);
}

void NewBankComponentControllerMap::showHud(bool visible) {
    ComponentManager* m = manager();
    // With the game open, neither showing nor hiding the bank touches the HUD pieces.
    if (m == nullptr || m->isOpened(GAME)) return;
    // An empty function counts as not being inside an event map.
    const bool eventMap = _enteredMapEvent && _enteredMapEvent();
    // The cash counter moves to the top left where the stars and the settings button stand.
    const char* const mapPieces[] = {"component_main_life", "component_main_play", "component_main_star", "component_main_setting_btn"};
    const char* const eventPieces[] = {"component_event_map_buttons", "component_event_lives"};
    auto apply = [m, visible](const char* key) {
        if (visible) m->show(key);
        else m->hide(key);
    };
    if (eventMap) {
        for (const char* key : eventPieces) apply(key);
    } else {
        for (const char* key : mapPieces) apply(key);
    }
}

void NewBankComponentControllerMap::purchaseCallback(bool success) {
    // A failed purchase leaves the bank open.
    if (!success) return;
    ComponentManager* m = manager();
    if (m == nullptr) return;
    // A choice without a bank pack skips the reward window, but the bank still closes.
    if (_lastChosen && _lastChosen->bankProto()) {
        Value rewards = Value::array();
        for (const auto& reward : _lastChosen->bankProto()->rewardsCollection()) {
            Value entry = Value::object();
            reward->writeExternal(entry);
            rewards.push(std::move(entry));
        }
        m->show(TAKE_REWARD, Value::object({{"rewards", std::move(rewards)},
                                            {"saveProcessType", TakeRewardComponentController::SHOW_GRANTED_AFTER_FLY}}));
    }
    m->hide(COMPONENT_NAME);
}

} // namespace wsp
