#include "core/events/BankComponentViewerEvent.h"
#include "core/events/BuyBoosterComponentEvent.h"
#include "core/events/CharacterAboveWindowEvent.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/events/ComponentViewerEvent.h"
#include "core/events/CurrentGameDataEvent.h"
#include "core/events/ExitLevelAlertComponentEvent.h"
#include "core/events/GameBoostersComponentEvent.h"
#include "core/events/GetMoreLivesComponentViewerEvent.h"
#include "core/events/GetMoreMovesComponentViewerEvent.h"
#include "core/events/LoaderEvent.h"
#include "core/events/PurchaseEvents.h"
#include "core/events/UserDataEvent.h"
#include "core/ControllerAccessLevel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace wsp {
namespace {

class Dispatcher : public ControllerAccessLevel {};

// Every shared type must be its own string: two constants with one text would make listeners of
// one event hear the other.
TEST(EventTypes, NoTwoSharedTypesShareAString)
{
    const std::vector<std::string> types = {
        ComponentManagerEvent::COMPONENT_SHOW, ComponentManagerEvent::COMPONENT_HIDE,
        ComponentViewerEvent::SHOW_COMPLETE, ComponentViewerEvent::CLOSE,
        ComponentViewerEvent::PURCHASE_TRIGGERED, ComponentViewerEvent::PLAY_TRIGGERED,
        LoaderEvent::LOADING_COMPLETE, LoaderEvent::LOADING_PROGRESS,
        CurrentGameDataEvent::MOVIES_CHANGE, CurrentGameDataEvent::STARS_CHANGE,
        CurrentGameDataEvent::POINTS_CHANGE, CurrentGameDataEvent::END_GAME_REASON_CHANGE,
        CurrentGameDataEvent::GOALS_CHANGE, CurrentGameDataEvent::GAME_READY,
        CurrentGameDataEvent::WAIT_USER_ACTION, CurrentGameDataEvent::MAGIC_TIME_STARTED,
        CurrentGameDataEvent::SHUFFLE_EVENT,
        UserDataEvent::MONEY_CHANGE, UserDataEvent::BOOSTER_CHANGE, UserDataEvent::START_BOOSTER_CHANGE,
        UserDataEvent::COMPLETED_LEVEL_COUNT_CHANGE, UserDataEvent::CHANGE_TRANSACTION_COUNT,
        GameBoostersComponentEvent::ACTIVATE_BOOSTER, BankComponentViewerEvent::REAL_PURCHASE,
        GetMoreLivesComponentViewerEvent::BUY_LIVES, GetMoreLivesComponentViewerEvent::PLAY_AD_VIDEO,
        GetMoreMovesComponentViewerEvent::GIVE_UP,
        PurchaseEvents::EVENT_PURCHASE_5_TRIGGERED, PurchaseEvents::EVENT_PURCHASE_10_TRIGGERED,
        CharacterAboveWindowEvent::EVENT_SHOW_CHARACTER, CharacterAboveWindowEvent::EVENT_CHANGE_IDLE_ANIM,
        BuyBoosterComponentEvent::BUY_BOOSTER,
        ExitLevelAlertComponentEvent::CANCEL_TRIGGERED, ExitLevelAlertComponentEvent::QUIT_TRIGGERED,
    };
    const std::set<std::string> distinct(types.begin(), types.end());
    EXPECT_EQ(distinct.size(), types.size());
}

// The constants go straight into the dispatcher, both for listening and for dispatching.
TEST(EventTypes, ListenAndDispatchByConstant)
{
    Dispatcher manager;
    std::vector<std::string> heard;
    manager.addEventListener(ComponentManagerEvent::COMPONENT_SHOW,
                             [&](const Event& e) { heard.push_back(e.data()["name"].asString()); });
    manager.dispatchEventWith(ComponentManagerEvent::COMPONENT_SHOW, false,
                              Value::object({{"name", "component_settings"}}));
    manager.dispatchEventWith(ComponentManagerEvent::COMPONENT_HIDE, false,
                              Value::object({{"name", "component_settings"}}));
    EXPECT_EQ(heard, (std::vector<std::string>{"component_settings"}));
}

} // namespace
} // namespace wsp
