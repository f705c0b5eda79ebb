/*
 * Exercises the queue that lets component windows open one after another, through the manager's
 * show and hide calls. A window with a queue configuration is offered to the queue; it opens if
 * the queue is empty and otherwise waits, while the open window's element normally stays at the
 * front. Hiding a window or releasing a locker advances the queue, and the lockers set at that
 * moment decide whether a window is let through, kept or dropped. Opening runs over the scheduler,
 * so the tests have to tick between a hide and the check of what opened.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ComponentFixture.h"
#include "core/registry/ComponentQueueConfig.h"

namespace wsp {
namespace {

using test::ComponentFixture;
using Names = std::vector<std::string>;
using Lockers = std::optional<std::vector<std::string>>;

// The locker calls of the queue manager ask for a controller key. Deriving from the access level
// class makes controllerKey() reachable, and key() hands it on to the tests.
class KeyProbe : public ControllerAccessLevel {
public:
    static Key key() { return controllerKey(); }
};

class QueueTest : public ::testing::Test, public ComponentFixture {
protected:
    // The manager is set up here, before a test registers its components with addQueued.
    QueueTest() { initManager(); }

    // An absent locker list means that the window names no lockers of that kind. All windows get
    // the same depth, 100, so that their order comes from the queue priority alone.
    void addQueued(const std::string& key, std::int32_t priority, Lockers removing = std::nullopt,
                   Lockers pausing = std::nullopt) {
        add(key, 100)->queueConfig = std::make_shared<ComponentQueueConfig>(priority, std::move(removing), std::move(pausing));
    }
    void lock(const std::string& locker, bool locked) { manager.queueManager.setLocker(KeyProbe::key(), locker, locked); }
    Names queue() const {
        Names names;
        for (const auto& e : manager.queueManager.componentQueue()) names.push_back(e.componentName);
        return names;
    }
    // The result follows the order of the keys passed in, not the order in which the windows were
    // opened.
    Names opened(const Names& keys) const {
        Names open;
        for (const auto& k : keys) {
            if (manager.isOpened(k)) open.push_back(k);
        }
        return open;
    }
};

TEST_F(QueueTest, TheFirstWindowOpensAndTheNextIsReleasedAPassAfterItHides) {
    addQueued("sale", 1);
    addQueued("event_start", 2);
    manager.show("sale");
    EXPECT_TRUE(manager.isOpened("sale"));
    EXPECT_EQ(queue(), (Names{"sale"})) << "the open window's element stays";
    manager.show("event_start", Value("params"));
    EXPECT_FALSE(manager.isOpened("event_start"));
    EXPECT_EQ(queue(), (Names{"sale", "event_start"}));
    EXPECT_TRUE(manager.takeController("event_start")) << "the pair is made when offered";

    manager.hide("sale");
    EXPECT_EQ(queue(), (Names{"event_start"}));
    // Two ticks are needed after a hide. The first empties the queue into the scheduler and the
    // second opens the window, which puts its element back into the queue.
    tick();
    EXPECT_TRUE(queue().empty()) << "released into the scheduler";
    EXPECT_FALSE(manager.isOpened("event_start"));
    tick();
    EXPECT_TRUE(manager.isOpened("event_start"));
    EXPECT_EQ(queue(), (Names{"event_start"}));
    EXPECT_EQ(controller("event_start")->additionalControllerParams.asString(), "params");
}

// A new request goes directly behind the first element with a greater priority, or to the end if
// there is none. In the last case the queue is 1, 5, 6 when 3 arrives; the first greater element
// is 5, so the result is 1, 5, 3, 6. With an open window of 5, b2 lands right behind it and so in
// front of the earlier a2. An open window of 1 is not greater, and there the request order holds.
TEST_F(QueueTest, RequestsStandBehindTheFirstGreaterPriorityAndNeverInFront) {
    struct Case {
        const char* name;
        int open;
        std::vector<std::pair<std::string, int>> requests; // in request order
        Names waiting;                                      // queue behind the open window
    };
    const Case cases[] = {
        {"behind the first greater", 1, {{"p3", 3}, {"p2", 2}}, {"p3", "p2"}},
        {"equal after a smaller open", 1, {{"a2", 2}, {"b2", 2}}, {"a2", "b2"}},
        {"equal after a greater open", 5, {{"a2", 2}, {"b2", 2}}, {"b2", "a2"}},
        {"smaller than the open one", 3, {{"p1", 1}}, {"p1"}},
        {"not kept sorted", 1, {{"p5", 5}, {"p6", 6}, {"p3", 3}}, {"p5", "p3", "p6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addQueued("open", c.open);
        for (const auto& [key, priority] : c.requests) addQueued(key, priority);
        manager.show("open");
        for (const auto& [key, priority] : c.requests) manager.show(key);
        Names expected{"open"};
        expected.insert(expected.end(), c.waiting.begin(), c.waiting.end());
        EXPECT_EQ(queue(), expected);

        // Each hide lets the next one through, in queue order.
        std::string current = "open";
        for (const std::string& next : c.waiting) {
            manager.hide(current);
            // One tick for the release and one for the opening.
            tick(2);
            EXPECT_TRUE(manager.isOpened(next)) << next;
            current = next;
        }
        manager.hide(current);
        tick(2);
        EXPECT_TRUE(queue().empty());
    }
}

// Lockers are tried in the order they were set, and the first one found in either list of the
// window settles its fate. With scenario set before gamescene, the pausing list matches first and
// the window waits; the other way round the removing list matches first and the window is dropped.
// A locker in neither list has no say.
TEST_F(QueueTest, TheFirstLockerSetThatAWindowListsDecides) {
    struct Case {
        const char* name;
        Names lockers; // in the order set
        Lockers removing, pausing;
        const char* outcome; // "opens", "pauses", "dropped"
    };
    const Case cases[] = {
        {"pausing set first", {"scenario", "gamescene"}, Names{"gamescene"}, Names{"scenario"}, "pauses"},
        {"removing set first", {"gamescene", "scenario"}, Names{"gamescene"}, Names{"scenario"}, "dropped"},
        {"pausing only", {"scenario"}, std::nullopt, Names{"scenario"}, "pauses"},
        {"not listed", {"eventMap"}, Names{"gamescene"}, Names{"scenario"}, "opens"},
        {"no lockers set", {}, Names{"gamescene"}, Names{"scenario"}, "opens"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addQueued("start_boosters", 1);
        addQueued("sale", 2, c.removing, c.pausing);
        manager.show("start_boosters");
        manager.show("sale");
        // The lockers are set only after both windows have been offered, because they count when
        // the queue advances and not when a request comes in.
        for (const auto& locker : c.lockers) lock(locker, true);
        events.clear();
        manager.hide("start_boosters");
        tick(3);
        // A paused window is still in the queue without being open. One that is neither open nor
        // queued has been dropped.
        const std::string outcome = manager.isOpened("sale") ? "opens" : queue() == Names{"sale"} ? "pauses" : "dropped";
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == "dropped") {
            EXPECT_TRUE(queue().empty());
            EXPECT_EQ(events, (Names{"hide:start_boosters"})) << "a dropped window is not announced";
        }
        for (const auto& locker : c.lockers) lock(locker, false);
        // Hidden twice with ticks between, so that a window which opens only during the first
        // ticks is closed as well. The next case needs an empty queue, hence the assertion.
        manager.hide("sale");
        tick(3);
        manager.hide("sale");
        tick(3);
        ASSERT_TRUE(queue().empty());
    }
}

// Releasing gamescene advances the queue while eventMap is still set. Both waiting windows list
// eventMap for removal and are dropped. The window already open lists nothing, so its element is
// released and the later attempt to open it again ends in the warning.
TEST_F(QueueTest, ReleasingALockerAdvancesAtOnceAndDropsWhatAnotherStillRemoves) {
    addQueued("start_boosters", 1);
    addQueued("sale", 2, Names{"gamescene", "eventMap"});
    addQueued("event_end", 3, Names{"eventMap"});
    manager.show("start_boosters");
    manager.show("sale");
    manager.show("event_end");
    lock("gamescene", true);
    lock("eventMap", true);
    logs.clear();
    lock("gamescene", false);
    EXPECT_TRUE(queue().empty()) << "the open window's element is released, the others dropped";
    tick(2);
    EXPECT_EQ(opened({"start_boosters", "sale", "event_end"}), (Names{"start_boosters"}));
    EXPECT_EQ(logs.lines(), (Names{"[ComponentManager] WARNING :: Component start_boosters already opened"}));
}

TEST_F(QueueTest, ReleasingALockerWhileAWindowIsOpenLetsTheNextOneOpenBesideIt) {
    addQueued("a", 1);
    addQueued("b", 2);
    addQueued("c", 3);
    manager.show("a");
    manager.show("b");
    manager.show("c");
    // No window lists this locker, yet its release still advances the queue. The element of the
    // open window a leaves with the others, so b meets an empty queue and opens although a was
    // never hidden.
    lock("unlisted", true);
    lock("unlisted", false);
    tick();
    EXPECT_EQ(opened({"a", "b", "c"}), (Names{"a", "b"}));
    EXPECT_EQ(queue(), (Names{"b", "c"})) << "c offered again behind b";
}

// A window asked for again while it waits keeps waiting, before or after the open window's own
// second request; it opens once, when the window in front of it goes.
TEST_F(QueueTest, ASecondRequestForAWaitingWindowKeepsItWaiting) {
    for (const bool openOneAskedFirst : {false, true}) {
        SCOPED_TRACE(openOneAskedFirst ? "the open window asked for again first" : "the waiting window asked for again first");
        // Each round has names of its own, so the second does not meet components registered by
        // the first.
        const std::string a = openOneAskedFirst ? "a2" : "a1", b = openOneAskedFirst ? "b2" : "b1";
        addQueued(a, 1);
        addQueued(b, 2);
        manager.show(a);
        manager.show(b, Value("first"));
        if (openOneAskedFirst) manager.show(a);
        manager.show(b, Value("second"));
        if (!openOneAskedFirst) manager.show(a);
        EXPECT_EQ(opened({a, b}), (Names{a}));
        EXPECT_EQ(queue(), (Names{a, b}));
        manager.hide(a);
        // Only the lines from the release onwards count, as the repeated requests may have logged
        // something themselves.
        logs.clear();
        tick(2);
        EXPECT_TRUE(manager.isOpened(b));
        EXPECT_EQ(queue(), (Names{b}));
        // The parameters of the first request stay in force; the repeated one does not replace
        // them.
        EXPECT_EQ(controller(b)->additionalControllerParams.asString(), "first");
        for (const std::string& line : logs.lines()) EXPECT_EQ(line.find("already opened"), std::string::npos) << line;
        manager.hide(b);
        tick(2);
    }
}

// The window b was never opened, but its hide hook and its hide event must still come, exactly
// once each. Its element is gone as soon as hide returns, whereas the element of a leaves only
// with the following ticks.
TEST_F(QueueTest, HidingAWaitingWindowTakesItOutAndStillRunsItsHooks) {
    addQueued("a", 1);
    addQueued("b", 2);
    manager.show("a");
    manager.show("b");
    journal.clear();
    events.clear();
    manager.hide("b");
    EXPECT_EQ(queue(), (Names{"a"}));
    EXPECT_EQ(journal, (test::Journal{"b:hide"}));
    EXPECT_EQ(events, (Names{"hide:b"}));
    // The advance that follows releases the open window's own element too; it is turned away.
    logs.clear();
    tick(2);
    EXPECT_TRUE(manager.isOpened("a"));
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(logs.lines(), (Names{"[ComponentManager] WARNING :: Component a already opened"}));
}

TEST_F(QueueTest, LockersAreSetOnceAndNeitherSettingNorAFalseReleaseAdvances) {
    addQueued("a", 1);
    addQueued("b", 2, Names{"gamescene"});
    // Lockers are not consulted when offered: an empty queue opens whatever is set.
    lock("gamescene", true);
    lock("gamescene", true);
    EXPECT_EQ(manager.queueManager.queueLockers(), (Names{"gamescene"}));
    // The constant has to name the same locker as the literal used above.
    EXPECT_TRUE(manager.queueManager.getLocker(KeyProbe::key(), ComponentsQueueManager::LOCKER_GAMESCENE));
    manager.show("b");
    EXPECT_TRUE(manager.isOpened("b"));
    manager.show("a");
    // This locker was never set, so releasing it is no change and must not advance the queue. The
    // next line sets a new one, which must not advance it either. Had the queue moved, the element
    // of b would have left it during the ticks.
    lock("scenario", false);
    lock("eventMap", true);
    tick(3);
    EXPECT_EQ(queue(), (Names{"b", "a"}));
    EXPECT_FALSE(manager.isOpened("a"));
}

// Without a queue configuration the window opens at once beside the open one and leaves no element
// in the queue.
TEST_F(QueueTest, ComponentsWithoutAQueueConfigurationBypassTheQueue) {
    addQueued("a", 1);
    add("plain", 100);
    manager.show("a");
    manager.show("plain");
    EXPECT_TRUE(manager.isOpened("plain"));
    EXPECT_EQ(queue(), (Names{"a"}));
}

} // namespace
} // namespace wsp
