/*
 * Pins the text of the shared event types and checks that the constants work as keys in the
 * dispatcher. The first test walks a table that pairs constants with literal texts and collects
 * them in a set to find duplicates. The second registers a listener under one constant, dispatches
 * two events of different types and compares what was heard. The tests share no state; the second
 * builds its own dispatcher.
 */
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
#include <utility>
#include <vector>

namespace wsp {
namespace {

// An empty subclass is enough, since listening and dispatching both come from
// ControllerAccessLevel.
class Dispatcher : public ControllerAccessLevel {};

// Each shared type is the exact text other parts listen for (a misspelt constant would leave its
// listeners deaf), and no two share one (listeners of one would hear the other).
TEST(EventTypes, EverySharedTypeIsItsOwnExactString)
{
    // The texts are written out as literals, so a changed constant fails here instead of changing
    // its own expectation. The table is kept by hand: a new event type is covered only once it has
    // a row.
    const std::vector<std::pair<std::string, std::string>> types = {
        {ComponentManagerEvent::COMPONENT_SHOW, "componentShow"},
        {ComponentManagerEvent::COMPONENT_HIDE, "componentHide"},
        {ComponentViewerEvent::SHOW_COMPLETE, "showComplete"},
        {ComponentViewerEvent::CLOSE, "close"},
        {ComponentViewerEvent::PURCHASE_TRIGGERED, "purchase"},
        {ComponentViewerEvent::PLAY_TRIGGERED, "playtrigger"},
        {LoaderEvent::LOADING_COMPLETE, "loadingComplete"},
        {LoaderEvent::LOADING_PROGRESS, "loadingProgress"},
        {CurrentGameDataEvent::MOVIES_CHANGE, "moviesChange"},
        {CurrentGameDataEvent::STARS_CHANGE, "starsChange"},
        {CurrentGameDataEvent::POINTS_CHANGE, "pointsChange"},
        {CurrentGameDataEvent::END_GAME_REASON_CHANGE, "endGameReason"},
        {CurrentGameDataEvent::GOALS_CHANGE, "goalsChange"},
        {CurrentGameDataEvent::GAME_READY, "gameReady"},
        {CurrentGameDataEvent::WAIT_USER_ACTION, "waitUserAction"},
        {CurrentGameDataEvent::MAGIC_TIME_STARTED, "magicTimeStarted"},
        {CurrentGameDataEvent::SHUFFLE_EVENT, "shufflesEvent"},
        {UserDataEvent::MONEY_CHANGE, "moneyChange"},
        {UserDataEvent::BOOSTER_CHANGE, "boosterChange"},
        {UserDataEvent::START_BOOSTER_CHANGE, "startBoosterChange"},
        {UserDataEvent::COMPLETED_LEVEL_COUNT_CHANGE, "completedLevelCountChange"},
        {UserDataEvent::CHANGE_TRANSACTION_COUNT, "payerStatusChange"},
        {GameBoostersComponentEvent::ACTIVATE_BOOSTER, "activateBooster"},
        {BankComponentViewerEvent::REAL_PURCHASE, "realPurchase"},
        {GetMoreLivesComponentViewerEvent::BUY_LIVES, "buyLives"},
        {GetMoreLivesComponentViewerEvent::PLAY_AD_VIDEO, "playAdVideo"},
        {GetMoreMovesComponentViewerEvent::GIVE_UP, "giveUp"},
        {PurchaseEvents::EVENT_PURCHASE_5_TRIGGERED, "purchase_5_triggered"},
        {PurchaseEvents::EVENT_PURCHASE_10_TRIGGERED, "purchase_10_triggered"},
        {CharacterAboveWindowEvent::EVENT_SHOW_CHARACTER, "showcharabovewin"},
        {CharacterAboveWindowEvent::EVENT_CHANGE_IDLE_ANIM, "changeaboveidleanim"},
        {BuyBoosterComponentEvent::BUY_BOOSTER, "buyBooster"},
        {ExitLevelAlertComponentEvent::CANCEL_TRIGGERED, "cancel_triggered"},
        {ExitLevelAlertComponentEvent::QUIT_TRIGGERED, "quit_triggered"},
    };
    // One set for the whole table, so a clash between constants of two different classes is found
    // as well.
    std::set<std::string> distinct;
    for (const auto& [constant, text] : types) {
        EXPECT_EQ(constant, text);
        // insert() reports false when the text is already present, so the message names the later
        // of two equal rows. EXPECT lets the loop go on and report the remaining rows too.
        EXPECT_TRUE(distinct.insert(constant).second) << constant << " is taken twice";
    }
}

// The constants go straight into the dispatcher, both for listening and for dispatching.
TEST(EventTypes, ListenAndDispatchByConstant)
{
    Dispatcher manager;
    std::vector<std::string> heard;
    // Recording the name from the event's data proves both that the listener ran and that the data
    // reached it.
    manager.addEventListener(ComponentManagerEvent::COMPONENT_SHOW,
                             [&](const Event& e) { heard.push_back(e.data()["name"].asString()); });
    manager.dispatchEventWith(ComponentManagerEvent::COMPONENT_SHOW, false,
                              Value::object({{"name", "component_settings"}}));
    // Same data under a type nobody listens for here, so it must leave no second entry.
    manager.dispatchEventWith(ComponentManagerEvent::COMPONENT_HIDE, false,
                              Value::object({{"name", "component_settings"}}));
    // An empty list would mean the show event was missed; two entries would mean the hide event
    // was delivered to the show listener.
    EXPECT_EQ(heard, (std::vector<std::string>{"component_settings"}));
}

} // namespace
} // namespace wsp
