// The safe and ruler animators of a won level's finale over the pack's finale libraries.
#include <gtest/gtest.h>

#include "EventWindowFixture.h"
#include "core/animation/QuavlePlayer.h"
#include "map/events/RulerEventMagicTimeAnimator.h"
#include "map/events/SafeEventMagicTimeAnimator.h"
#include "platform/text/TextField.h"

namespace wsp::test {
namespace {

// A safe of four stages (five pictures): stage record fields as the events controller leaves them
// after a level's cash went in.
std::shared_ptr<EventData> safeRecord(int displaying, int current, int before, int after) {
    // The four stage objects stay empty, because this test needs only their number: four steps
    // between five pictures.
    Value stages = Value::array();
    for (int i = 0; i < 4; ++i) stages.push(Value::object());
    // The prototype half carries the limits and the record half the progress, where
    // "cashCollected" is already the amount after the level.
    auto event = makeEvent(Value::object({{"ident", "safe_event_1"}, {"sharedIdent", "safe_event"}, {"type", "safe"},
                                          {"cashRequired", 300}, {"cashMax", 1500}, {"stages", std::move(stages)}}),
                           Value::object({{"displayingStage", displaying}, {"currentStage", current}, {"cashCollected", after}}));
    // The amount before the level is set on the field itself, not through the record. A safe made
    // with 200 and 300 shows 200 at first and counts up to 300.
    event->cashCollectedPrev = before;
    return event;
}

// Holds one running stage with both finale libraries. The stage has to be started before the
// libraries are taken from it, and as `s` is declared first it is destroyed last, after the
// libraries have been let go.
struct Finale {
    Finale() {
        s.start();
        safeLibrary = s.library("magictime_safe_event");
        rulerLibrary = s.library("magictime_ruler_event");
    }
    // Builds the entry as it stands after a won level. The gain is derived from the other two
    // numbers and cut to a whole one: 50 with a multiplier of 2 gives 100, which matches a record
    // going from 200 to 300.
    std::unique_ptr<SafeEventMagicTimeAnimator> safe(std::shared_ptr<EventData> event, std::int32_t levelCash, double multiplier) {
        MagicTimeEventData entry(std::move(event), safeLibrary);
        entry.levelCash = levelCash;
        entry.cashMultiplier = multiplier;
        entry.cashGained = static_cast<std::int32_t>(levelCash * multiplier);
        return std::make_unique<SafeEventMagicTimeAnimator>(entry, s.manager.localizator(), &s.services);
    }
    std::shared_ptr<RulerEventMagicTimeAnimator> ruler() {
        return std::make_shared<RulerEventMagicTimeAnimator>(&s.loader, nullptr, rulerLibrary, s.holder->uiBuilder(),
                                                             &s.services);
    }
    EventStage s;
    FakeEvents events;
    std::shared_ptr<LibraryAssetManager> safeLibrary;
    std::shared_ptr<LibraryAssetManager> rulerLibrary;
};

TEST(SafeEventMagicTimeAnimator, TheSafeMovesFromItsStageBeforeToItsStageAfter) {
    struct Case {
        int displaying, current;
        const char* label;
    };
    // Stages count from 0 and the labels from 1, so a label is displaying + 1 "to" current + 1:
    // {2, 4} gives "3_to_5". The pair {1, 1} covers a safe that gains cash without changing its
    // picture.
    const Case cases[] = {{0, 1, "1_to_2"}, {1, 1, "2_to_2"}, {2, 4, "3_to_5"}};
    for (const Case& c : cases) {
        Finale f;
        auto animator = f.safe(safeRecord(c.displaying, c.current, 200, 300), 50, 2);
        int done = 0;
        animator->animate([&] { ++done; });
        ASSERT_TRUE(animator->safe());
        // At 0.7 s the multiplier and the stage animation are already there while the total still
        // reads the old 200, so a count that starts too early fails here.
        f.s.run(0.7);
        EXPECT_EQ(animator->multiplier()->text(), "+50 \u00D7 2");
        EXPECT_EQ(animator->totalCashDisplaying(), 200);
        EXPECT_TRUE(animator->safe()->hasAnimation(c.label)) << c.label;
        // Together with the next run this brings the clock to 4.25 s, enough for the count to end
        // if the cash went in by 2.2 s.
        f.s.run(1.5);
        f.s.run(2.05);  // the count runs 1.45 s to 2.05 s after the cash went in
        EXPECT_EQ(animator->totalCashDisplaying(), 300);
        // The callback is counted rather than flagged, so a second call during these four seconds
        // would fail the test too.
        f.s.run(4);
        EXPECT_EQ(done, 1);
    }
}

TEST(SafeEventMagicTimeAnimator, AFullSafeShowsItsFullTextAndFadesAfterRising) {
    Finale f;
    auto animator = f.safe(safeRecord(4, 4, 1500, 1500), 50, 2);
    int done = 0;
    animator->animate([&] { ++done; });
    // Read before any time has passed, so the text has to be set within animate() itself.
    EXPECT_EQ(animator->total()->text(), "FULL");
    // The two runs bracket the end: the callback must not have come by 3.068 s and must have come
    // by 3.468 s.
    f.s.run(0.618 + 2.45);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(animator->multiplier()->parent()) << "no multiplier text";
    f.s.run(0.4);
    EXPECT_EQ(done, 1);
}

TEST(SafeEventMagicTimeAnimator, TheMultiplierShowsTheLevelsCashAsCarried) {
    // The text shows the two factors, not their product: 50 and 2 never read as 100. A whole
    // multiplier has no decimals, while 1.5 keeps its one.
    EXPECT_EQ(SafeEventMagicTimeAnimator::multiplierText(50, 2), "+50 \u00D7 2");
    EXPECT_EQ(SafeEventMagicTimeAnimator::multiplierText(50, 0), "+50 \u00D7 0");
    EXPECT_EQ(SafeEventMagicTimeAnimator::multiplierText(40, 1.5), "+40 \u00D7 1.5");
    // Disposed in the middle of its follower, nothing of it runs on.
    Finale f;
    auto animator = f.safe(safeRecord(0, 1, 0, 100), 50, 2);
    animator->animate([] {});
    f.s.run(2.2);
    animator->dispose();
    // The stage's clock goes on after the disposal, so a tween or delayed call left behind would
    // still fire in these three seconds.
    f.s.run(3);
    EXPECT_FALSE(animator->safe());
}

TEST(RulerEventMagicTimeAnimator, AWinReachingAStageTremblesItsRewardAndFliesTheBox) {
    Finale f;
    // Level 30 less the start level 20 makes event level 10. The counts "010" and "10" are the
    // same number, so both stages match and the lower index, 1, has to win.
    auto event = makeEvent(rulerProto({"5", "010", "10"}), Value::object({{"startLevel", 20}, {"maxDisplayedStage", 0}}));
    auto container = std::make_shared<Sprite>();
    f.s.holder->addChild(container);
    auto animator = f.ruler();
    int ready = 0;
    animator->addEventListener(RulerEventMagicTimeAnimator::READY, [&](const Event&) { ++ready; });
    // The value stays a non-array until the event comes, so the array check below also proves that
    // the box arrived.
    Value flown;
    double flownAt = -1;
    animator->addEventListener(RulerEventMagicTimeAnimator::BOX_FLY_COMPLETE, [&](const Event& e) {
        flown = e.data();
        flownAt = f.s.now;
    });
    animator->playStartAnimation(30, event, container, &f.events);
    EXPECT_TRUE(animator->haveReward);
    EXPECT_EQ(animator->stageIndex(), 1) << "the first of two equal counts";
    EXPECT_EQ(animator->eventLevel(), 10);
    EXPECT_EQ(animator->rewards().size(), 2u);
    ASSERT_TRUE(animator->getRulerControl());
    // The ruler starts one level short of the event level, at 9 of 10, so that the fill shows the
    // step this win made.
    EXPECT_EQ(animator->getRulerControl()->currentLevel(), 9);
    EXPECT_TRUE(animator->getRulerControl()->tableShown());
    f.s.run(3.2);
    EXPECT_EQ(ready, 1);
    const double d = animator->playEndAnimation();
    EXPECT_GT(d, 0);
    const double start = f.s.now;
    ASSERT_TRUE(animator->box());
    // playEndAnimation() returns a length that ends before the box lands, 0.6 s later with two
    // rewards. The extra second leaves 0.4 s to spare.
    f.s.run(d + 1.0);
    ASSERT_TRUE(flown.isArray());
    EXPECT_EQ(flown.asArray().size(), 2u);
    EXPECT_NEAR(flownAt - start, d + 0.6, 3 * kEventFrame) << "0.5 s + 0.1 s for the second reward";
    EXPECT_TRUE(animator->getRulerControl()->marks()[1]->completedImg()->visible());
}

TEST(RulerEventMagicTimeAnimator, AWinReachingNoStageIsReadyAfterTheFill) {
    Finale f;
    // Level 27 is event level 7, between the counts 5 and 10, so no stage is reached by this win.
    auto event = makeEvent(rulerProto({"5", "10", "20"}), Value::object({{"startLevel", 20}}));
    auto container = std::make_shared<Sprite>();
    f.s.holder->addChild(container);
    auto animator = f.ruler();
    double readyAt = -1;
    animator->addEventListener(RulerEventMagicTimeAnimator::READY, [&](const Event&) { readyAt = f.s.now; });
    const double start = f.s.now;
    animator->playStartAnimation(27, event, container, &f.events);
    EXPECT_FALSE(animator->haveReward);
    f.s.run(3.3);
    EXPECT_NEAR(readyAt - start, 3.118, 2 * kEventFrame);
    EXPECT_DOUBLE_EQ(animator->playEndAnimation(), 0);
    // The names run against the index: the number falls as the stage rises, from box3 at 0 to box1
    // at 2, and index 3 has no number at all.
    EXPECT_EQ(RulerEventMagicTimeAnimator::boxMovie(0), "MagicTime_box3");
    EXPECT_EQ(RulerEventMagicTimeAnimator::boxMovie(2), "MagicTime_box1");
    EXPECT_EQ(RulerEventMagicTimeAnimator::boxMovie(3), "MagicTime_box");
}

// The finale's event part: the safe counting up in the middle, the ruler filling at the bottom
// left with its reached stage trembling.
TEST(EventMagicTimeAnimators, Screenshot) {
    Finale f;
    auto safe = f.safe(safeRecord(1, 2, 400, 700), 150, 2);
    safe->animate([] {});
    auto container = std::make_shared<Sprite>();
    f.s.holder->addChild(container);
    auto ruler = f.ruler();
    // Event level 6 equals the second count, so this ruler has a reached stage to tremble.
    ruler->playStartAnimation(26, makeEvent(rulerProto({"3", "6", "10"}), Value::object({{"startLevel", 20}, {"maxDisplayedStage", 0}})),
                              container, &f.events);
    f.s.run(1.0);
    EXPECT_EQ(f.s.shoot("event_finale_safe_rising").width, 1024);
    // The second picture is taken at 3.6 s, past the 3.118 s that a fill without a reward takes.
    f.s.run(2.6);
    EXPECT_EQ(f.s.shoot("event_finale_safe_and_ruler").width, 1024);
}

} // namespace
} // namespace wsp::test
