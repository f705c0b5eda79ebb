// The level-cap event window over the generated pack and its window library.
#include <gtest/gtest.h>

#include "EventWindowFixture.h"
#include "core/IPurchaseController.h"
#include "core/PurchaseQueueElement.h"
#include "core/animation/QuavlePlayer.h"
#include "data/LiveData.h"
#include "map/events/LevelCapEventComponentController.h"
#include "map/events/LevelCapEventComponentViewer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp::test {
namespace {

constexpr const char* WINDOW = LevelCapEventComponentController::COMPONENT_NAME;

// Records each purchase request and answers it at once, inside the call, by the flag a test sets.
// The window therefore has its answer before the tap that caused it has been fully handled.
struct CashQueue : BaseController, IPurchaseController {
    CashQueue() : BaseController(nullptr) {}
    void checkPending() override {}
    void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> element) override {
        // Stored before the callback runs, so a refused request can be examined as well.
        requests.push_back(element);
        if (enough) element->successCallback();
        else element->failCallback();
    }
    bool enough = true;
    std::vector<std::shared_ptr<PurchaseQueueElement>> requests;
};

// Eight stages ("cap_1" ...), rewards at the given stage numbers (from 1).
Value capProto(int stages, const std::vector<int>& rewarded) {
    Value list = Value::array();
    for (int i = 1; i <= stages; ++i) {
        Value rewards = Value::array();
        if (std::find(rewarded.begin(), rewarded.end(), i) != rewarded.end()) {
            // The value of a reward is its own stage number, so a test can tell from the value 5
            // that the rewards of stage 5 were handed over.
            rewards.push(Value::object({{"type", "booster"}, {"subtype", "2"}, {"value", i}}));
        }
        // Level names count from 1 and stages reached count from 0: with 2 stages done, the level
        // to play is "cap_3".
        list.push(Value::object({{"levelToCompleteStage", "cap_" + std::to_string(i)}, {"rewards", std::move(rewards)}}));
    }
    return Value::object({{"ident", "levelcap_event_1"}, {"sharedIdent", "levelcap_event"}, {"type", "levelcap"}, {"cashRequired", 200},
                          {"stages", std::move(list)}});
}

// Puts the window together with an events controller and a cash queue that record what is asked of
// them. The order in a test is to put an event into the profile with run, open the window, then
// let time pass; the two windows it can lead to are plain ones whose parameters can be read.
struct CapWindow {
    CapWindow() : s({WINDOW}) {
        for (const char* plain : {LevelCapEventComponentController::GET_LIVES, LevelCapEventComponentController::TAKE_REWARD}) s.addPlain(plain);
        s.add(WINDOW,
              [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                  // The controller gets pointers into this fixture, so tests can change the user,
                  // the events and the cash after the window was built.
                  LevelCapEventComponentController::Services services{&user, &events, &cash, nullptr, [this] { ++saves; }};
                  return std::make_shared<LevelCapEventComponentController>(static_cast<LevelCapEventComponentViewer&>(v), p, services);
              },
              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                  return std::make_shared<LevelCapEventComponentViewer>(a);
              },
              20002, true);
        s.start();
        events.libraries["levelcap_event"] = s.library("event_gui_levelcap_event");
        // Plays the part of marking a stage as shown: both display fields catch up with the
        // current stage, and reaching the last one completes the event. With 8 stages, current 8
        // completes it and current 5 does not.
        events.onStageShowed = [](EventData& e) {
            e.m_displayingStage(EventKeys::modelKey(), e.m_currentStage());
            e.m_maxShowedStage(EventKeys::modelKey(), e.m_currentStage());
            if (e.m_proto() && e.m_currentStage() >= static_cast<std::int32_t>(e.m_proto()->stagesCount())) e.m_completed(EventKeys::modelKey(), true);
        };
        user.getLives().m_value(EventKeys::modelKey(), 5);
    }
    // current is the progress reached and displaying is the stage the window showed last. Equal
    // numbers leave nothing to animate; a higher current, such as 3 against 2, makes the window
    // play the step between them.
    std::shared_ptr<EventData> run(int current, int displaying, const std::vector<int>& rewarded = {2, 5, 8}, int stages = 8,
                                   bool completed = false) {
        auto event = makeEvent(capProto(stages, rewarded), Value::object({{"currentStage", current},
                                                                           {"displayingStage", displaying},
                                                                           {"maxDisplayedStage", displaying},
                                                                           {"completed", completed}}));
        // The profile is filled anew with this one event, so a second call replaces the event
        // instead of adding to it.
        fillProfile(user, {event}, 40);
        return event;
    }
    // The settle time lets the opening pass. Tests that look at a running animation give a shorter
    // one.
    void open(double settle = 0.2) {
        s.manager.show(WINDOW);
        s.run(settle);
    }
    std::shared_ptr<LevelCapEventComponentViewer> viewer() const {
        return std::dynamic_pointer_cast<LevelCapEventComponentViewer>(s.manager.takeComponent(WINDOW));
    }
    bool isOpen() const { return s.manager.isOpened(WINDOW); }
    // One character for each of the three marks, the stage number or a dash when hidden: "--8"
    // means that only the mark of stage 8 is left.
    std::string keys() const {
        std::string out;
        for (int k = 1; k <= 3; ++k) out += viewer()->key(k)->visible() ? viewer()->keysLeftTf(k)->text() : std::string("-");
        return out;
    }

    EventStage s;
    MapModuleUserData user;
    FakeEvents events;
    CashQueue cash;
    int saves = 0;
};

TEST(LevelCapEventWindow, KeyMarksAndTheCountFollowTheRun) {
    struct Case {
        int current, displaying;
        std::vector<int> rewarded;
        const char* keys;
        const char* total;
    };
    // A mark disappears once its stage is reached: at 5 the marks 2 and 5 are gone. In the first
    // case displaying is -1, so nothing was shown yet, and with no stage done that must not start
    // an animation.
    const Case cases[] = {
        {0, -1, {2, 5, 8}, "258", "0/8"},
        {5, 5, {2, 5, 8}, "--8", "5/8"},
        {3, 3, {2, 5}, "-5-", "3/8"},  // fewer than three reward stages hide the unused mark
        {1, 1, {}, "---", "1/8"},
    };
    for (const Case& c : cases) {
        CapWindow f;
        f.run(c.current, c.displaying, c.rewarded);
        f.open();
        EXPECT_EQ(f.keys(), c.keys) << c.current;
        EXPECT_EQ(f.viewer()->totalKeysTf()->text(), c.total);
        EXPECT_FALSE(f.viewer()->inCooldownState());
        EXPECT_TRUE(f.viewer()->chest());
        EXPECT_TRUE(f.events.calls.empty()) << "nothing to animate";
    }
}

TEST(LevelCapEventWindow, AStageWithoutRewardsAnimatesTheKeyAndIsMarkedShown) {
    CapWindow f;
    auto event = f.run(3, 2);
    // Short enough to catch the key while it moves; until it lands the count keeps the old value,
    // 2/8.
    f.open(0.15);
    ASSERT_TRUE(f.viewer()->keyPlayer());
    // The length comes from the library's own sequence, so the waits below follow the animation if
    // it is changed.
    const double d = f.viewer()->keyPlayer()->getSequenceDuration("in");
    EXPECT_GT(d, 0);
    EXPECT_EQ(f.viewer()->totalKeysTf()->text(), "2/8");
    f.s.run(d + 0.05);
    // The stage is marked only when the key has finished. The count turns to 3/8 and the input is
    // free again shortly after.
    EXPECT_EQ(f.events.calls, std::vector<std::string>{"stageShowed 3"});
    f.s.run(0.2);
    EXPECT_EQ(f.viewer()->totalKeysTf()->text(), "3/8");
    EXPECT_FALSE(f.viewer()->inputLocked());
    EXPECT_TRUE(f.s.shownOf(LevelCapEventComponentController::TAKE_REWARD).empty());
}

TEST(LevelCapEventWindow, AReachedRewardStageOpensTheChestAfterTheKey) {
    CapWindow f;
    // Stage 5 carries a reward and the window last showed stage 4, so this step needs both the key
    // and the chest.
    auto event = f.run(5, 4);
    f.open(0.1);
    f.s.tick();
    auto v = f.viewer();
    const double d = v->keyPlayer()->getSequenceDuration("in");
    EXPECT_TRUE(v->inputLocked());
    // Of the reward stages 2, 5 and 8 only stage 2 lies behind the shown stage 4. One chest was
    // opened before, so this is the second opening and uses the sequence "open_2".
    EXPECT_EQ(v->rewardStagesShown(), 1);
    const int openFrames = v->chest()->getSequenceLength("open_2");
    f.s.run(d + 0.2);
    EXPECT_TRUE(f.s.shownOf(LevelCapEventComponentController::TAKE_REWARD).empty()) << "the chest waits d + 0.25 s";
    // Frames are turned into seconds at 60 a second, so the wait covers the whole opening of the
    // chest.
    f.s.run(0.1 + openFrames / 60.0);
    const auto rewards = f.s.shownOf(LevelCapEventComponentController::TAKE_REWARD);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].params["rewards"].asArray().size(), 1u);
    EXPECT_EQ(rewards[0].params["rewards"][0]["value"].asNumber(), 5);
    EXPECT_FALSE(v->inputLocked());
    EXPECT_EQ(f.keys(), "--8");
    EXPECT_TRUE(f.events.calls.empty()) << "a reward stage is marked shown after the rewards";
    // Calling the callback by hand stands for the player finishing the rewards window. Only then
    // is the stage marked, so rewards that were not yet taken leave it unmarked.
    rewards[0].params["callback"].call();
    f.s.tick();
    EXPECT_EQ(f.events.calls, std::vector<std::string>{"stageShowed 5"});
    EXPECT_TRUE(f.isOpen()) << "not the last stage";

    CapWindow g;
    g.run(8, 7);
    // Three seconds let the key and the chest of the last stage run through in one go.
    g.open(3.0);
    const auto last = g.s.shownOf(LevelCapEventComponentController::TAKE_REWARD);
    ASSERT_EQ(last.size(), 1u);
    last[0].params["callback"].call();
    g.s.tick();
    EXPECT_FALSE(g.isOpen()) << "the last stage closes the window";
}

TEST(LevelCapEventWindow, PlayMarksTheRunOnlyWhenALevelStarts) {
    struct Case {
        int lives;
        int current;
        const char* expected;
        bool entered;
        bool getLives;
    };
    // With lives the level of the next stage starts and the event is remembered as entered.
    // Without lives the window gives way to the one for getting lives, and the event must not be
    // marked, since no level was begun.
    const Case cases[] = {
        {3, 2, "startLevel cap_3", true, false},
        {0, 2, "", false, true},
        {3, 8, "", false, false},  // past the last stage: nothing to address
    };
    for (const Case& c : cases) {
        CapWindow f;
        f.user.getLives().m_value(EventKeys::modelKey(), c.lives);
        auto event = f.run(c.current, c.current);
        f.open();
        if (c.current >= 8) {
            EXPECT_FALSE(f.viewer()->playBtn()->visible());
        }
        // Sent as an event and not as a tap, because at the last stage the play button is hidden
        // and the controller's own check is what is tested.
        f.viewer()->dispatchEventWith(LevelCapEventComponentViewer::PLAY);
        f.s.tick();
        EXPECT_FALSE(f.isOpen());
        const std::string last = f.events.calls.empty() ? "" : f.events.calls.back();
        EXPECT_EQ(last, c.expected) << c.lives << " " << c.current;
        // Compares the event objects: the field is set in the one case that starts a level and
        // stays empty in the other two.
        EXPECT_EQ(f.user.levelCapEventEntered == event, c.entered);
        EXPECT_EQ(f.s.shownOf(LevelCapEventComponentController::GET_LIVES).size(), c.getLives ? 1u : 0u);
        EXPECT_EQ(event->m_displayingStage(), c.current) << "closing records the stage shown";
    }
}

TEST(LevelCapEventWindow, TheCooldownCountsDownAndItsSkipRestartsTheRun) {
    CapWindow f;
    // All 8 stages done and the completed flag set is what opens the window in its cooldown state.
    auto event = f.run(8, 8, {2, 5, 8}, 8, true);
    // 90,000 milliseconds, shown as 01:30.
    f.events.cooldownLeft = 90 * 1000;
    // What a bought skip does to the event: progress goes back to 0 and the display fields to -1,
    // as in a run that has never been shown.
    f.events.onPurchase = [](EventData& e) {
        e.m_completed(EventKeys::modelKey(), false);
        e.m_currentStage(EventKeys::modelKey(), 0);
        e.m_displayingStage(EventKeys::modelKey(), -1);
        e.m_maxShowedStage(EventKeys::modelKey(), -1);
    };
    f.open();
    auto v = f.viewer();
    EXPECT_TRUE(v->inCooldownState());
    EXPECT_EQ(v->cooldownTimer()->text(), "01:30");
    EXPECT_EQ(v->priceTF()->text(), "200");
    // First the refusal: the window must stay up, still in cooldown, and the price of 200 must
    // match the cashRequired of the prototype.
    f.cash.enough = false;
    f.s.tap(*v->buyCooldownBtn());
    f.s.tick();
    EXPECT_TRUE(v->visible());
    EXPECT_TRUE(v->inCooldownState());
    ASSERT_EQ(f.cash.requests.size(), 1u);
    EXPECT_EQ(f.cash.requests[0]->purchaseType, "levelcap_cooldown");
    EXPECT_EQ(f.cash.requests[0]->price.currency, "cash");
    EXPECT_EQ(f.cash.requests[0]->price.value, 200);

    f.cash.enough = true;
    f.s.tap(*v->buyCooldownBtn());
    f.s.tick();
    EXPECT_EQ(f.events.calls.back(), "purchaseSuccess levelcap_event_1");
    // After the purchase the timer runs down quickly instead of jumping. Half a second in it
    // stands between 0 and its former 90 seconds, and by 1.1 seconds the window shows the fresh
    // run.
    f.s.run(0.5);
    EXPECT_GT(v->displayingTimer(), 0);
    EXPECT_LT(v->displayingTimer(), 90);
    f.s.run(0.6);
    EXPECT_FALSE(v->inCooldownState());
    EXPECT_EQ(v->totalKeysTf()->text(), "0/8");
    // Counts how often the window asked for the remaining time. Three more seconds must not raise
    // the number, or a late reading could act on the new run.
    const auto readings = std::count(f.events.calls.begin(), f.events.calls.end(), "cooldownLeft");
    f.s.run(3);
    EXPECT_EQ(std::count(f.events.calls.begin(), f.events.calls.end(), "cooldownLeft"), readings) << "readings stop after a skip";

    // A cooldown that ends switches to the normal state at the reading.
    CapWindow g;
    g.run(8, 8, {2, 5, 8}, 8, true);
    g.events.cooldownLeft = 1500;
    g.open();
    EXPECT_TRUE(g.viewer()->inCooldownState());
    // The time ends without a purchase. The window learns of it at its next reading, which comes
    // within about a second.
    g.events.cooldownLeft = 0;
    g.s.run(1.05);
    EXPECT_FALSE(g.viewer()->inCooldownState());
}

TEST(LevelCapEventWindow, TheGroupIsLookedUpAtEveryOpening) {
    CapWindow f;
    f.run(2, 2);
    f.open();
    f.s.manager.hide(WINDOW);
    f.s.tick();
    // A new event object with other progress and rewards. The window was open before, so showing
    // the old one would mean that it kept its first lookup.
    auto next = f.run(6, 6, {3, 6});
    f.open();
    EXPECT_EQ(f.viewer()->eventData(), next);
    EXPECT_EQ(f.viewer()->totalKeysTf()->text(), "6/8");
    // With no event in the profile the window closes itself and leaves a line in the log instead
    // of showing stale data.
    fillProfile(f.user, {}, 40);
    f.s.manager.hide(WINDOW);
    f.s.tick();
    f.open();
    EXPECT_FALSE(f.isOpen());
    EXPECT_TRUE(f.s.logged("no level-cap event"));
}

TEST(LevelCapEventWindow, Screenshot) {
    CapWindow f;
    f.run(3, 3);
    f.open(0.5);
    EXPECT_EQ(f.s.shoot("event_levelcap_window").width, 1024);
    CapWindow g;
    g.run(8, 8, {2, 5, 8}, 8, true);
    // Five hours and 42 seconds give the picture a long cooldown with an hours part, unlike the
    // short ones in the tests above.
    g.events.cooldownLeft = 5 * 3600 * 1000.0 + 42 * 1000;
    g.open(0.5);
    EXPECT_EQ(g.s.shoot("event_levelcap_window_cooldown").width, 1024);
}

} // namespace
} // namespace wsp::test
