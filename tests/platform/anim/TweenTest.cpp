/*
 * Drives tweens through a Scheduler in hand-chosen time steps and checks what the targets'
 * properties and the callbacks show afterwards. Time passes only when a test advances it, so an
 * expected value can be worked out as start + (end - start) * curve(progress). Values are read
 * back from the tweened objects, while callbacks mostly append words to a log in the fixture,
 * whose order is then compared in one go. Steps such as 0.25 and 0.5 are exact in binary, which
 * lets many checks demand equality instead of a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeTweenTarget.h"
#include "platform/anim/Scheduler.h"

namespace wsp {
namespace {

using test::FakeSprite;
using test::FakeTweenTarget;
using test::kFrame;

class Tweens : public testing::Test {
protected:
    // Splits time into separate passes rather than one big step, so per-pass effects such as
    // onUpdate happen count times.
    void frames(int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i) scheduler.advanceTime(dt);
    }
    // The closure keeps its own copy of the text but only a pointer to the fixture, so it may run
    // only while the fixture lives.
    auto logger(std::string text) {
        return [this, text] { log.push_back(text); };
    }

    Scheduler scheduler;
    // Tests may drop this reference to destroy the target, which works only while the scheduler
    // does not keep the target alive itself.
    std::shared_ptr<FakeTweenTarget> target = std::make_shared<FakeTweenTarget>();
    std::vector<std::string> log;
};

// The plain ease curves are cubic: easeIn at 0.25 is 0.25^3 = 0.015625, so x is 1.5625, and
// easeOut mirrors it as 1 - 0.75^3 = 0.578125. The Back curves leave the 0 to 100 range on
// purpose, so a curve's result must not be clamped. The last row shows that an unknown name falls
// back to linear.
TEST_F(Tweens, NamedTransitionsAtSamplePoints) {
    struct Case {
        const char* name;
        double at[4]; // x at 0.25, 0.5, 0.75 and 1 of a 0 -> 100 tween
    };
    const Case cases[] = {
        {"linear", {25, 50, 75, 100}},
        {"easeIn", {1.5625, 12.5, 42.1875, 100}},
        {"easeOut", {57.8125, 87.5, 98.4375, 100}},
        {"easeInOut", {6.25, 50, 93.75, 100}},
        {"easeInBack", {-6.41365625, -8.76975, 18.25903125, 100}},
        {"easeOutBack", {81.74096875, 108.76975, 106.41365625, 100}},
        {"easeOutBounce", {47.265625, 76.5625, 97.265625, 100}},
        {"easeInQuadratic", {6.25, 25, 56.25, 100}},
        {"easeOutQuadratic", {43.75, 75, 93.75, 100}},
        {"easeInOutQuadratic", {12.5, 50, 87.5, 100}},
        {"no such curve", {25, 50, 75, 100}},
    };
    // The scheduler is shared by the rows, but each tween has run its full second before the next
    // row starts, so the rows don't overlap.
    for (const Case& c : cases) {
        auto sprite = std::make_shared<FakeTweenTarget>();
        scheduler.tween(sprite, 1.0, c.name).animate("x", 100);
        for (double expected : c.at) {
            scheduler.advanceTime(0.25);
            EXPECT_NEAR(sprite->get("x"), expected, 1e-9) << c.name;
        }
    }
    // Falling back to linear must not register the unknown name as a side effect.
    EXPECT_FALSE(scheduler.transitions().contains("no such curve"));
}

TEST_F(Tweens, StartValuesAreReadWhenTheDelayEnds) {
    Tween& tween = scheduler.tween(target, 1.0).animate("x", 100).setDelay(0.5);
    tween.onStart([this] { log.push_back("start at " + std::to_string(int(target->get("x")))); });

    // Half of the delay is used up here. The next quarter second ends it exactly, with no time
    // left to move x, so onStart sees the 40 set in between.
    scheduler.advanceTime(0.25);
    target->set("x", 40); // something else moved it while the tween waited
    scheduler.advanceTime(0.25);
    EXPECT_EQ(target->get("x"), 40);
    EXPECT_EQ(log, std::vector<std::string>{"start at 40"});

    // Half of the way from 40 to 100 is 40 + 0.5 * 60 = 70. Had the start been read when the tween
    // was made, x would be 50.
    scheduler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(target->get("x"), 70);
    scheduler.advanceTime(0.5);
    EXPECT_EQ(target->get("x"), 100);
    EXPECT_EQ(log.size(), 1u) << "onStart runs once";
}

// The delay and the play add up to 0.75 s, which is 45 frames of 1/60 s. Adding 45 rounded frames
// need not give exactly 0.75, and a tiny shortfall must not push the end to pass 46.
TEST_F(Tweens, EndsOnTheFrameItIsDueAtSixtyFramesASecond) {
    int completedOn = 0;
    int pass = 0;
    scheduler.tween(target, 0.5).animate("x", 10).setDelay(0.25).onComplete([&] {
        completedOn = pass;
    });
    // The loop counts in the outer variable because the completion callback reads it to learn
    // which pass it runs in.
    for (pass = 1; pass <= 60; ++pass) scheduler.advanceTime(kFrame);
    EXPECT_EQ(completedOn, 45);
    EXPECT_EQ(target->get("x"), 10) << "lands exactly on the end value";
}

// The repeat count is the total number of plays, so three plays log "repeat" twice and "complete"
// once. In the pause case x rests at 100 for one 0.5 s pass before it turns back. In the left-over
// case the second pass reaches 1.5 s, which is 0.5 s into the second play, so x is 50 and not 100.
TEST_F(Tweens, RepeatReverseAndRepeatDelay) {
    struct Case {
        const char* name;
        double time, dt, repeatDelay;
        int repeatCount;
        bool reverse;
        // Its length also sets how many passes are run. Where the end value is listed once more
        // after the last play, it checks that a finished tween stays put.
        std::vector<double> x; // after each pass
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"there and back twice and there",
         1.0,
         0.5,
         0.0,
         3,
         true,
         {50, 100, 50, 0, 50, 100, 100},
         {"repeat", "repeat", "complete"}},
        {"repeat without reverse restarts",
         1.0,
         0.5,
         0.0,
         2,
         false,
         {50, 100, 50, 100, 100},
         {"repeat", "complete"}},
        {"pause between plays",
         1.0,
         0.5,
         0.5,
         2,
         true,
         {50, 100, 100, 50, 0, 0, 0},
         {"repeat", "complete"}},
        {"time left over runs into the next play",
         1.0,
         0.75,
         0.0,
         2,
         false,
         {75, 50, 100, 100},
         {"repeat", "complete"}},
    };
    for (const Case& c : cases) {
        log.clear();
        auto sprite = std::make_shared<FakeTweenTarget>();
        scheduler.tween(sprite, c.time)
            .animate("x", 100)
            .setRepeatCount(c.repeatCount)
            .setRepeatDelay(c.repeatDelay)
            .setReverse(c.reverse)
            .onRepeat(logger("repeat"))
            .onComplete(logger("complete"));
        std::vector<double> seen;
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            scheduler.advanceTime(c.dt);
            seen.push_back(sprite->get("x"));
        }
        EXPECT_EQ(seen, c.x) << c.name;
        EXPECT_EQ(log, c.events) << c.name;
    }
}

// A count of 0 means no limit. 600 frames are 10 s, or 100 plays of 0.1 s, and the boundary at the
// end of the last play already counts as a repeat. One play is six frames, so rounding must not
// lose or delay a boundary.
TEST_F(Tweens, EndlessRepeatNeverCompletes) {
    const SchedulerId id = scheduler.tween(target, 0.1)
                               .animate("x", 1)
                               .setRepeatCount(0)
                               .onRepeat(logger("repeat"))
                               .onComplete(logger("complete"))
                               .id();
    frames(600);
    EXPECT_TRUE(scheduler.contains(id));
    EXPECT_EQ(log.size(), 100u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete"), 0);
}

// Even with no duration the value is not written on creation: alpha keeps its 1 until time is
// advanced. That leaves room to chain callbacks before anything runs.
TEST_F(Tweens, ZeroLengthTweenEndsAtTheNextPass) {
    scheduler.tween(target, 0.0).animate("alpha", 0).onComplete(logger("complete"));
    EXPECT_EQ(target->get("alpha"), 1);
    scheduler.advanceTime(kFrame);
    EXPECT_EQ(target->get("alpha"), 0);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

TEST_F(Tweens, CallbacksRunInOrderWithArgumentsCopiedWhenSet) {
    std::string label = "pulse";
    auto note = [this](const std::string& what, const std::string& text) {
        log.push_back(what + " " + text);
    };
    scheduler.tween(target, 0.5)
        .animate("x", 1)
        .setRepeatCount(2)
        .onStart(note, "start", label)
        .onUpdate(note, "update", label)
        .onRepeat(note, "repeat", label)
        .onComplete(note, "complete", label);
    // The callbacks were given the label before this change and must go on logging "pulse", so
    // they may not hold a reference to it.
    label = "changed";

    // Each pass covers one whole play. onStart belongs to the tween and not to the play, so it is
    // missing from the second pass, and the last play ends in "complete" instead of "repeat".
    frames(2, 0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"start pulse", "update pulse", "repeat pulse",
                                             "update pulse", "complete pulse"}));
}

TEST_F(Tweens, FinishTweensJumpsToTheEndAndRunsCompletions) {
    auto sprite = std::make_shared<FakeSprite>();
    auto other = std::make_shared<FakeTweenTarget>();
    scheduler.tween(sprite, 1.0).animate("x", 100).onComplete(logger("x done"));
    // Still waiting in its delay when the tweens are finished, so the jump must skip the delay as
    // well as the play.
    scheduler.tween(sprite, 1.0).animate("y", 50).setDelay(5).onComplete(logger("y done"));
    // Four plays with reverse end where they began.
    scheduler.tween(sprite, 1.0)
        .animate("alpha", 0)
        .setRepeatCount(4)
        .setReverse(true)
        .onComplete([&] {
            log.push_back("alpha done");
            // This tween is added while finishTweens is at work on the same sprite. It must
            // survive that call: x stays 100 and "new tween done" is not logged.
            scheduler.tween(sprite, 1.0).animate("x", 0).onComplete(logger("new tween done"));
        });
    const SchedulerId untouched = scheduler.tween(other, 1.0).animate("x", 10).id();
    frames(1, 0.25);

    scheduler.finishTweens(sprite.get()); // a pointer to the derived object finds them too

    EXPECT_EQ(sprite->get("x"), 100);
    EXPECT_EQ(sprite->get("y"), 50);
    EXPECT_EQ(sprite->get("alpha"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"x done", "y done", "alpha done"}));
    EXPECT_TRUE(scheduler.contains(untouched));

    // The new tween goes from 100 to 0 and is half done, so x is 50. The other target has had 0.25
    // + 0.5 s, so its x is 7.5.
    frames(1, 0.5);
    EXPECT_DOUBLE_EQ(sprite->get("x"), 50) << "a tween started by a completion runs normally";
    EXPECT_DOUBLE_EQ(other->get("x"), 7.5);
}

TEST_F(Tweens, RemoveTweensStopsThemWhereTheyAreWithoutCallbacks) {
    auto other = std::make_shared<FakeTweenTarget>();
    scheduler.tween(target, 1.0).animate("x", 100).onComplete(logger("removed"));
    // Still delayed at removal, so a start that slipped through later would show up as "removed"
    // in the log and as a changed y.
    scheduler.tween(target, 1.0).animate("y", 100).setDelay(0.5).onStart(logger("removed"));
    scheduler.tween(other, 1.0).animate("x", 100).onComplete(logger("other"));
    frames(1, 0.25);

    // One quarter of the second has passed, so x stays at 25 rather than snapping to either end.
    scheduler.removeTweens(target);
    frames(4, 0.25);

    EXPECT_EQ(target->get("x"), 25);
    EXPECT_EQ(target->get("y"), 0);
    EXPECT_EQ(other->get("x"), 100);
    EXPECT_EQ(log, std::vector<std::string>{"other"});
}

TEST_F(Tweens, EndsQuietlyWhenTheTargetIsDestroyed) {
    const SchedulerId id = scheduler.tween(target, 1.0)
                               .animate("x", 100)
                               .onUpdate(logger("update"))
                               .onComplete(logger("complete"))
                               .id();
    frames(1, 0.25);
    // Drops the last reference in the middle of the play. The next pass must notice the loss, call
    // neither onUpdate nor onComplete, and forget the tween.
    target.reset();
    frames(4, 0.25);

    EXPECT_EQ(log, std::vector<std::string>{"update"});
    EXPECT_FALSE(scheduler.contains(id));
}

TEST_F(Tweens, GetterSetterPropertiesAreFoundByTheirOwner) {
    struct Channel {
        double volume = 0.0;
    } music, voice;
    // The channel's address is the key under which the tween is later removed or finished. The
    // accessors refer to the channel itself, so it has to outlive the tween; both tweens are gone
    // before the two locals are.
    auto fade = [this](Channel& channel) -> Tween& {
        return scheduler.tween(&channel, 1.0)
            .animate([&channel] { return channel.volume; },
                     [&channel](double v) { channel.volume = v; }, 1.0);
    };
    fade(music).onComplete(logger("music"));
    fade(voice).onComplete(logger("voice"));
    frames(1, 0.5);
    EXPECT_EQ(music.volume, 0.5);

    // Removing leaves voice at the 0.5 it had reached, while finishing takes music to 1.0 and runs
    // its completion. Neither call may touch the other channel.
    scheduler.removeTweens(&voice);
    scheduler.finishTweens(&music);
    frames(2, 0.5);
    EXPECT_EQ(music.volume, 1.0);
    EXPECT_EQ(voice.volume, 0.5);
    EXPECT_EQ(log, std::vector<std::string>{"music"});
}

TEST_F(Tweens, UnknownPropertiesAreIgnored) {
    scheduler.tween(target, 1.0).animate("shimmer", 3).animate("x", 10);
    frames(1, 1.0);
    EXPECT_EQ(target->get("x"), 10);
    // One pass gives one write, the one for x. The unknown name neither writes anything nor breaks
    // the chain after it.
    EXPECT_EQ(target->sets, 1);
}

TEST_F(Tweens, CustomTransitionsBelongToTheirScheduler) {
    scheduler.transitions().add("step", [](double p) { return p < 0.5 ? 0.0 : 1.0; });
    scheduler.tween(target, 1.0, "step").animate("x", 100);
    frames(1, 0.25);
    EXPECT_EQ(target->get("x"), 0);
    // Progress goes from 0.25 to 0.75 and crosses the step at 0.5, so x jumps from 0 to 100 with
    // the tween still running.
    frames(1, 0.5);
    EXPECT_EQ(target->get("x"), 100);

    Scheduler other;
    EXPECT_FALSE(other.transitions().contains("step"));
}

// Both calls act on a tween that is being advanced at that moment. A cancelled one keeps the 25 it
// just reached and never completes; a finished one jumps to 100 and must complete once, not a
// second time when its own pass goes on.
TEST_F(Tweens, CallbacksMayCancelOrFinishTheirOwnTween) {
    SchedulerId self = 0;
    self = scheduler.tween(target, 1.0)
               .animate("x", 100)
               .onUpdate([&] { scheduler.cancel(self); })
               .onComplete(logger("cancelled one completed"))
               .id();
    auto sprite = std::make_shared<FakeTweenTarget>();
    scheduler.tween(sprite, 1.0)
        .animate("x", 100)
        .onUpdate([&] { scheduler.finishTweens(sprite); })
        .onComplete(logger("finished once"));
    frames(4, 0.25);

    EXPECT_EQ(target->get("x"), 25);
    EXPECT_EQ(sprite->get("x"), 100);
    EXPECT_EQ(log, std::vector<std::string>{"finished once"});
}

} // namespace
} // namespace wsp
