/*
 * Drives a Scheduler with hand-fed time steps, so each test decides on which pass a call, tween or
 * animatable falls due. Callables append to the fixture's log or to local counters, and the
 * expectations compare that record with the exact order or count. Items added during a pass wait
 * for the next one, while cancellations made during a pass take effect at once. Later tests cover
 * what the scheduler keeps alive, and callables whose destruction calls back into it.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "FakeTweenTarget.h"
#include "platform/anim/Scheduler.h"

namespace wsp {
namespace {

using test::kFrame;

class SchedulerCalls : public testing::Test {
protected:
    void frames(int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i) scheduler.advanceTime(dt);
    }
    // Runs passes until the log changes; returns the pass number (1-based) or 0 if never.
    int passOfFirstRun(int maxPasses, double dt) {
        for (int pass = 1; pass <= maxPasses; ++pass) {
            scheduler.advanceTime(dt);
            if (!log.empty()) return pass;
        }
        return 0;
    }
    auto logger(std::string text) {
        return [this, text] { log.push_back(text); };
    }

    Scheduler scheduler;
    std::vector<std::string> log;
};

TEST_F(SchedulerCalls, CallsDueOnTheSamePassRunInSchedulingOrder) {
    auto target = std::make_shared<test::FakeTweenTarget>();
    // One pass of 0.1 seconds makes all six due together. The log must follow scheduling order,
    // not due time: "e" has no delay at all and still runs fifth.
    scheduler.delayCall(0.09, logger("a"));
    scheduler.delayCallByFrames(1, logger("b"));
    scheduler.repeatCall(0.05, 1, logger("c"));
    scheduler.tween(target, 0.01).onComplete(logger("d"));
    scheduler.delayCall(0.0, logger("e"));
    scheduler.delayCall(0.01, logger("f"));

    scheduler.advanceTime(0.1);

    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST_F(SchedulerCalls, NothingScheduledRunsBeforeTheNextPass) {
    // The three inner calls are made while a pass is running and must wait for the following one.
    // If new items joined the current pass, a zero delay that reschedules itself would keep that
    // pass from ever ending.
    scheduler.delayCall(0.0, [this] {
        log.push_back("outer");
        scheduler.delayCall(0.0, logger("zero seconds"));
        scheduler.delayCallByFrames(0, logger("zero frames"));
        scheduler.repeatCall(0.0, 1, logger("zero interval"));
    });
    EXPECT_TRUE(log.empty()) << "a zero delay must not run inside the call that made it";

    scheduler.advanceTime(kFrame);
    EXPECT_EQ(log, std::vector<std::string>{"outer"});

    scheduler.advanceTime(kFrame);
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer", "zero seconds", "zero frames", "zero interval"}));
}

TEST_F(SchedulerCalls, SecondsDelaysRunOnTheFrameTheyAreDue) {
    struct Case {
        double delay;
        int pass;
    };
    // At 60 frames a second; sums of 1/60 drift, which must not cost a frame.
    for (const Case c : {Case{0.0, 1}, Case{-1.0, 1}, Case{kFrame, 1}, Case{0.02, 2}, Case{0.1, 6},
                         Case{0.5, 30}, Case{1.0, 60}, Case{10.0, 600}}) {
        Scheduler fresh;
        int ranOn = 0;
        int pass = 0;
        // Reads pass by reference at the moment it runs. The loop increments pass once more before
        // it stops, so pass itself would be one too high afterwards.
        fresh.delayCall(c.delay, [&] { ranOn = pass; });
        for (pass = 1; pass <= 700 && ranOn == 0; ++pass) fresh.advanceTime(kFrame);
        EXPECT_EQ(ranOn, c.pass) << "delay " << c.delay;
    }
}

TEST_F(SchedulerCalls, FrameDelaysCountPassesNotTime) {
    struct Case {
        double frames;
        int pass;
    };
    // Fractions round up: 1.5 frames means pass 2 and 2.01 means pass 3. Even 0 needs one pass,
    // since nothing runs before the next pass.
    for (const Case c : {Case{0, 1}, Case{0.3, 1}, Case{1, 1}, Case{1.5, 2}, Case{2, 2},
                         Case{2.01, 3}, Case{7, 7}}) {
        for (double dt : {kFrame, 0.0, 5.0}) {
            log.clear();
            Scheduler fresh;
            fresh.delayCallByFrames(c.frames, logger("ran"));
            int pass = 0;
            // The limit of 20 passes turns a call that never runs into a failed comparison instead
            // of an endless loop.
            while (log.empty() && pass < 20) {
                fresh.advanceTime(dt);
                ++pass;
            }
            EXPECT_EQ(pass, c.pass) << c.frames << " frames at dt " << dt;
        }
    }
}

TEST_F(SchedulerCalls, RepeatedCallRunsCountTimesAtItsInterval) {
    std::vector<int> passes;
    int pass = 0;
    const SchedulerId id = scheduler.repeatCall(0.25, 3, [&] { passes.push_back(pass); });
    // Two steps of 0.125 make one interval of 0.25, so the runs fall on passes 2, 4 and 6. These
    // values are exact in binary, so no rounding is involved.
    for (pass = 1; pass <= 12; ++pass) scheduler.advanceTime(0.125);

    EXPECT_EQ(passes, (std::vector<int>{2, 4, 6}));
    EXPECT_FALSE(scheduler.contains(id));
}

TEST_F(SchedulerCalls, EndlessRepeatRunsUntilCancelledAndKeepsItsPhase) {
    int runs = 0;
    // A count of 0 means no limit.
    const SchedulerId id = scheduler.repeatCall(0.1, 0, [&] { ++runs; });
    // Uneven frames: the count follows total time, not the number of frames.
    for (int i = 0; i < 100; ++i) scheduler.advanceTime(i % 2 == 0 ? 0.02 : 0.06);
    EXPECT_EQ(runs, 40);
    EXPECT_TRUE(scheduler.contains(id));

    scheduler.cancel(id);
    frames(60);
    EXPECT_EQ(runs, 40);
}

TEST_F(SchedulerCalls, RepeatedCallCanCancelItselfFromInside) {
    int runs = 0;
    SchedulerId id = 0;
    // id is captured by reference because it is assigned only after repeatCall returns. The first
    // run comes in a later pass, when it is already set.
    id = scheduler.repeatCall(0.0, 0, [&] {
        if (++runs == 3) scheduler.cancel(id);
    });
    frames(10);
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerCalls, IdsAreUniqueAndCancellingEndedOrUnknownIdsIsHarmless) {
    auto target = std::make_shared<test::FakeTweenTarget>();
    std::set<SchedulerId> ids;
    const SchedulerId first = scheduler.delayCall(0.0, logger("first"));
    ids.insert(first);
    frames(1);
    ASSERT_EQ(log.size(), 1u);

    // Pooled objects are reused, ids never: the old id must not reach the new call.
    for (int i = 0; i < 5; ++i) {
        ids.insert(scheduler.delayCall(0.1, logger("later")));
        ids.insert(scheduler.delayCallByFrames(2, logger("later")));
        ids.insert(scheduler.repeatCall(0.1, 1, logger("later")));
        ids.insert(scheduler.tween(target, 0.1).id());
    }
    // One first call plus five rounds of four items. 0 must not be among them, so it can stand for
    // "no id", as the tests' initial values do.
    EXPECT_EQ(ids.size(), 21u);
    EXPECT_EQ(ids.count(0), 0u);

    scheduler.cancel(first);
    scheduler.cancel(first);
    scheduler.cancel(0);
    scheduler.cancel(999999);
    frames(10);
    // The first call plus 15 later ones; the five tweens log nothing. Ten frames last about 0.167
    // seconds, enough for the 0.1 second delays.
    EXPECT_EQ(log.size(), 16u);
}

TEST_F(SchedulerCalls, CancellingDuringAPassStopsWhatHasNotRunYet) {
    auto target = std::make_shared<test::FakeTweenTarget>();
    SchedulerId laterCall = 0;
    SchedulerId laterTween = 0;
    SchedulerId self = 0;
    self = scheduler.delayCall(0.0, [&] {
        log.push_back("first");
        // Cancelling the call that is running must neither disturb it nor stop the two
        // cancellations below.
        scheduler.cancel(self);
        scheduler.cancel(laterCall);
        scheduler.cancel(laterTween);
    });
    laterCall = scheduler.delayCall(0.0, logger("cancelled call"));
    laterTween =
        scheduler.tween(target, 0.0).animate("x", 5).onComplete(logger("cancelled tween")).id();
    scheduler.delayCall(0.0, logger("last"));

    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    // The cancelled tween was due in the same pass, so it must not have written its end value of 5
    // either.
    EXPECT_EQ(target->get("x"), 0.0);
}

TEST_F(SchedulerCalls, ArgumentsAreCopiedWhenScheduled) {
    std::vector<int> list{1, 2};
    std::string word = "before";
    std::vector<std::string> received;
    auto record = [&](const std::vector<int>& values, const std::string& text) {
        received.push_back(std::to_string(values.size()) + " " + text);
    };
    scheduler.delayCall(0.1, record, list, word);
    scheduler.delayCallByFrames(1, record, list, word);
    scheduler.repeatCall(0.1, 2, record, list, word);
    list.push_back(3);
    word = "after";

    frames(30);
    // One run from each delayed call and two from the repeat. The repeat must keep its copies
    // intact after the first run to pass them again.
    EXPECT_EQ(received, (std::vector<std::string>(4, "2 before")));
}

struct Counter {
    void add(int amount) { total += amount; }
    int total = 0;
};

TEST_F(SchedulerCalls, MemberFunctionsTakeTheirObjectAsTheFirstArgument) {
    Counter counter;
    // The copied argument is the pointer, not the Counter, so the object must outlive the calls.
    // The total is 5 + 10 + 10 = 25.
    scheduler.delayCall(0.0, &Counter::add, &counter, 5);
    scheduler.repeatCall(0.0, 2, &Counter::add, &counter, 10);
    frames(3);
    EXPECT_EQ(counter.total, 25);
}

TEST_F(SchedulerCalls, RemoveDelayedCallsTakesOnlyThoseOfTheKey) {
    // Both key variables hold 0 and still have to count as different keys, so the address is what
    // identifies a key.
    static const char pulseKey = 0;
    int other = 0;
    scheduler.delayCall(Scheduler::CallKey(&pulseKey), 0.1, logger("pulse"));
    scheduler.delayCallByFrames(Scheduler::CallKey(&pulseKey), 1, logger("pulse"));
    scheduler.repeatCall(Scheduler::CallKey(&pulseKey), 0.1, 0, logger("pulse"));
    scheduler.delayCall(Scheduler::CallKey(&other), 0.1, logger("other key"));
    scheduler.delayCall(0.1, logger("no key"));

    scheduler.removeDelayedCalls(Scheduler::CallKey(&pulseKey));
    // A null key must not match calls scheduled without one: "no key" still has to run.
    scheduler.removeDelayedCalls(Scheduler::CallKey(nullptr));
    frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"other key", "no key"}));
}

TEST_F(SchedulerCalls, PoolKeepsNothingAliveOnceACallHasEnded) {
    // Bigger than the inline space, so the callable lives on the heap.
    auto held = std::make_shared<int>(0);
    std::array<char, 256> bulk{};
    bulk[0] = 'x';
    scheduler.prefill(4, 4);
    scheduler.delayCall(0.0, [held, bulk, this] { log.push_back(std::string(1, bulk[0])); });
    const SchedulerId cancelled = scheduler.delayCall(1.0, [held] {});
    // The local pointer plus one copy in each of the two pending callables.
    EXPECT_EQ(held.use_count(), 3);

    scheduler.cancel(cancelled);
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"x"});
    // The scheduler is still alive here, so the count falls to 1 only if ended and cancelled items
    // destroy their callables instead of keeping them until reuse.
    EXPECT_EQ(held.use_count(), 1);
}

// Like a viewer that cancels its registered ids when it is destroyed.
struct CancelsWhenDestroyed {
    CancelsWhenDestroyed(Scheduler& scheduler, std::vector<std::string>& log)
        : scheduler(scheduler), log(log) {}
    ~CancelsWhenDestroyed() {
        scheduler.cancel(registered);
        // The capture binds to the vector itself rather than to this object's member, because the
        // object is gone by the time the call runs.
        scheduler.delayCall(0.0, [&log = log] { log.push_back("scheduled by a destructor"); });
    }
    Scheduler& scheduler;
    std::vector<std::string>& log;
    SchedulerId registered = 0;
};

TEST_F(SchedulerCalls, DroppingACallableMayCallBackIntoTheScheduler) {
    struct Case {
        const char* name;
        bool cancelFirst; // released in the sweep rather than right after running
    };
    for (const Case c : {Case{"ran", false}, Case{"cancelled", true}}) {
        log.clear();
        auto owner = std::make_shared<CancelsWhenDestroyed>(scheduler, log);
        const SchedulerId holder = scheduler.delayCall(0.0, [owner] {});
        owner->registered = scheduler.delayCall(0.0, logger("registered call"));
        owner.reset(); // the delayed call now holds the last reference
        if (c.cancelFirst) scheduler.cancel(holder);

        // The first pass lets go of the owner, whose destructor cancels the registered call before
        // it can run. The second pass runs the call that the destructor scheduled.
        frames(2);
        EXPECT_EQ(log, std::vector<std::string>{"scheduled by a destructor"}) << c.name;
    }

    // Still pending when the scheduler goes.
    auto fresh = std::make_unique<Scheduler>();
    auto owner = std::make_shared<CancelsWhenDestroyed>(*fresh, log);
    fresh->delayCall(1.0, [owner] {});
    owner->registered = fresh->delayCall(1.0, [] {});
    owner.reset();
    // Destroying the scheduler drops the callable, whose destructor then calls cancel and
    // delayCall on that same scheduler. Nothing is compared: getting past this line is the test.
    fresh.reset();
}

struct RecordingAnimatable : IAnimatable {
    explicit RecordingAnimatable(std::vector<std::string>& log, std::string name)
        : log(log), name(std::move(name)) {}
    void advanceTime(double dt) override {
        // Logs the step in whole milliseconds, so 0.5 seconds for "a" reads "a 500".
        log.push_back(name + " " + std::to_string(static_cast<int>(dt * 1000)));
        if (onAdvance) onAdvance();
    }
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> onAdvance;
};

TEST_F(SchedulerCalls, AnimatablesAdvanceUntilRemovedEvenFromInsideAPass) {
    auto a = std::make_shared<RecordingAnimatable>(log, "a");
    auto b = std::make_shared<RecordingAnimatable>(log, "b");
    auto c = std::make_shared<RecordingAnimatable>(log, "c");
    const SchedulerId id = scheduler.add(a);
    EXPECT_EQ(scheduler.add(a), id) << "adding twice advances once";
    scheduler.add(b);
    a->onAdvance = [&] {
        scheduler.remove(b.get());
        scheduler.add(c);
        a->onAdvance = nullptr;
    };

    scheduler.advanceTime(0.5);
    // b was removed before its turn in this pass, and c, added in the same pass, has to wait for
    // the next.
    EXPECT_EQ(log, std::vector<std::string>{"a 500"});

    scheduler.advanceTime(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"a 500", "a 250", "c 250"}));

    log.clear();
    c.reset(); // destroyed without removal: dropped quietly
    scheduler.cancel(id);
    scheduler.advanceTime(0.25);
    EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerCalls, CallbacksSchedulingAndCancellingAtRandomStayConsistent) {
    // A seeded storm of calls that schedule and cancel each other: a cancelled call never runs,
    // and (under the sanitizers) nothing touches a recycled item.
    std::mt19937 random(7);
    std::vector<SchedulerId> issued;
    std::set<SchedulerId> cancelled;
    std::set<SchedulerId> ran;
    int violations = 0;
    std::function<void(int)> spawn = [&](int depth) {
        const double delay = std::uniform_int_distribution<int>(0, 5)(random) * kFrame;
        // depth is copied because the parameter of spawn is gone when the call runs. The id
        // arrives through a pointer since it is known only after delayCall has returned.
        auto body = [&, depth](SchedulerId* self) {
            if (cancelled.count(*self)) ++violations;
            ran.insert(*self);
            if (!issued.empty()) {
                const SchedulerId victim = issued[random() % issued.size()];
                // Victims that already ran, including this call itself, are not recorded:
                // cancelling them must change nothing.
                if (!ran.count(victim)) cancelled.insert(victim);
                scheduler.cancel(victim);
            }
            if (depth < 40) {
                for (unsigned n = random() % 3; n > 0; --n) spawn(depth + 1);
            }
        };
        auto slot = std::make_shared<SchedulerId>(0);
        *slot = scheduler.delayCall(delay, [body, slot] { body(slot.get()); });
        issued.push_back(*slot);
    };
    scheduler.prefill(16, 0);
    for (int i = 0; i < 30; ++i) spawn(0);
    // Depth runs from 0 to 40 with delays of at most 5 frames, so the longest chain needs about
    // 205 passes and 600 drain everything.
    frames(600);

    EXPECT_EQ(violations, 0);
    // Guards against an empty success: without enough runs, zero violations would prove little.
    EXPECT_GT(ran.size(), 100u);
}

} // namespace
} // namespace wsp
