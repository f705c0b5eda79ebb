/*
 * Checks when the map may be moved and when the event, organizer and rating windows open on their
 * own. The tests drive a MapNotifications through a fake view, a component manager and plain flags
 * that its service callbacks read at call time. Shows and hides reach it through a forwarded
 * handler, the enabling of input through the view's event, and delays through the fixture's
 * scheduler. The open, close and isOpen helpers tick that scheduler too, so their frames count
 * toward a delay being measured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "core/components/ComponentFixture.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/travel/MapNotifications.h"

namespace wsp {
namespace {

using test::ComponentFixture;

// Deriving makes the base's modelKey() reachable, and the key it returns lets a test call keyed
// model setters such as m_isNew directly.
struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The map view's input: enabling says "enabbled".
class View : public EventDispatcher {
public:
    bool enabled = true;
    void enable() {
        enabled = true;
        // Listeners match an event type by its exact text, so the spelling has to stay the same on
        // both sides. Tests that assign enabled themselves skip this event and change the state
        // without announcing it.
        dispatchEventWith("enabbled");
    }
};

// SetUp registers these keys with the manager; a test that opens a further window has to add its
// key here first.
const std::vector<std::string> kWindows = {
    "component_settings", "component_dialog", "component_organizer", "component_event_start", "component_event_end",
    "component_event_safe_window", "component_rating", "component_sales_thematic_x", "component_cinema"};

class MapNotificationsTest : public ::testing::Test {
protected:
    // notes keeps raw pointers to these members and callbacks that capture this. Members are
    // destroyed in reverse order, so declaring notes last makes it go first, while what it points
    // to still exists.
    ComponentFixture ui;
    View view;
    MapModuleUserData user;
    bool loading = false, eventMap = false, scenario = false, ratingDue = false;
    int completed = 3, saves = 0, ratingAfterOrganizer = 0;
    std::unique_ptr<MapNotifications> notes;

    void SetUp() override {
        ui.initManager();
        for (const std::string& key : kWindows) ui.add(key, 100);
        MapNotifications::Services s;
        s.components = &ui.manager;
        s.scheduler = &ui.scheduler;
        s.user = &user;
        s.inputEnabled = [this] { return view.enabled; };
        s.enableInput = [this] { view.enable(); };
        s.disableInput = [this] { view.enabled = false; };
        s.view = &view;
        s.isLoading = [this] { return loading; };
        s.onEventMap = [this] { return eventMap; };
        s.scenarioRunning = [this] { return scenario; };
        s.completedLevels = [this] { return completed; };
        s.saveUser = [this] { ++saves; };
        s.ratingAfterLevelDue = [this] { return ratingDue; };
        s.organizerShowsRatingAfterClose = [this] { ++ratingAfterOrganizer; };
        notes = std::make_unique<MapNotifications>(std::move(s));
        // The screen forwards every show and hide.
        for (const char* type : {"componentShow", "componentHide"}) {
            ui.manager.addEventListener(type, [this](const Event&) { notes->handler_componentShow(); });
        }
    }
    void open(const std::string& key) {
        ui.manager.show(key);
        ui.tick();
    }
    void close(const std::string& key) {
        ui.manager.hide(key);
        ui.tick();
    }
    // The tick lets a pending show or hide take effect before the question is asked.
    bool isOpen(const std::string& key) {
        ui.tick();
        return ui.manager.isOpened(key);
    }
    // Builds an event still marked as new, so that a test can tell from the cleared flag that its
    // start window opened. Both arguments are pasted into the JSON unescaped and must hold no
    // quotes or backslashes.
    static std::shared_ptr<EventData> event(const std::string& type, const std::string& ident = "ev") {
        auto proto = std::make_shared<EventPrototype>();
        proto->readExternal(Value::parseJson(R"({"ident":")" + ident + R"(","type":")" + type + R"("})"));
        auto e = std::make_shared<EventData>();
        e->m_proto(Access::key(), proto);
        e->m_isNew(Access::key(), true);
        return e;
    }
};

TEST_F(MapNotificationsTest, WindowsOfTheListAndALoadKeepTheMapStillAndTheDialogAloneDoesNot) {
    notes->addDisablingWindow("component_sales_thematic_x");
    notes->addDisablingWindow("component_sales_thematic_x");
    EXPECT_EQ(notes->disablingInteraction().size(), 17u);
    struct Case {
        const char* window;
        bool loading;
        bool enabled;
    };
    // The dialog appears twice: alone it leaves the map movable, and during a load the map is
    // still because of the load, not the window.
    for (const Case& c : {Case{"component_dialog", false, true}, Case{"component_settings", false, false},
                          Case{"component_cinema", false, false}, Case{"component_event_end", false, true},
                          Case{"component_sales_thematic_x", false, false}, Case{"component_dialog", true, false}}) {
        loading = c.loading;
        open(c.window);
        EXPECT_EQ(notes->mapTravelingEnabled(), c.enabled) << c.window << " loading " << c.loading;
        close(c.window);
        // With the window gone only the load decides, so the last case stays disabled even after
        // its close.
        EXPECT_EQ(notes->mapTravelingEnabled(), !c.loading) << c.window;
    }
}

TEST_F(MapNotificationsTest, AnEndAndAStartWindowWaitForInputAndOpenOneSecondAfterEachEnabling) {
    // An open settings window blocks input, so both requests below have to wait instead of opening
    // at once.
    open("component_settings");
    auto start = event("collect");
    auto ended = event("collect", "ev_end")->m_proto();
    notes->tryShowEventEndWindow(ended);
    notes->tryShowEventStartWindow(start);
    close("component_settings");
    ui.tick(55);
    EXPECT_FALSE(isOpen("component_event_end"));
    ui.tick(10);
    EXPECT_TRUE(isOpen("component_event_end"));
    EXPECT_FALSE(isOpen("component_event_start"));
    // The start window waits for the next enabling: the end window does not block, its close
    // enables once more.
    close("component_event_end");
    ui.tick(65);
    EXPECT_TRUE(isOpen("component_event_start"));
    // Opening the start window is what clears the flag and saves the user; the end window before
    // it caused no save.
    EXPECT_FALSE(start->m_isNew());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(notes->waitingStartWindow(), nullptr);
}

TEST_F(MapNotificationsTest, AnEndWindowFoundBlockedByItsRetryIsTriedAgainAtTheNextEnabling) {
    open("component_settings");
    notes->tryShowEventEndWindow(event("collect")->m_proto());
    close("component_settings");
    // The retry is now halfway through its second. Opening the organizer here means that the
    // retry, when it falls due, finds the map blocked: 1 + 30 + 1 + 40 frames is 72, past 60. The
    // request must survive that failed try.
    ui.tick(30);
    open("component_organizer");
    ui.tick(40);
    EXPECT_FALSE(isOpen("component_event_end"));
    close("component_organizer");
    // The delay starts afresh at the organizer's close, so a whole second has to pass again.
    ui.tick(65);
    EXPECT_TRUE(isOpen("component_event_end"));
}

TEST_F(MapNotificationsTest, StartWindowsByTypeAndTheOnesThatAreDropped) {
    struct Case {
        const char* type;
        bool eventMap, dontShow, loading;
        const char* window;
    };
    // A null window marks a request that is dropped for good: by the event's own
    // dontShowStartWindow, or for a "safe" event asked for on the event map. The last case is
    // delayed, not dropped.
    for (const Case& c : {Case{"collect", false, false, false, "component_event_start"},
                          Case{"collect", false, true, false, nullptr},
                          Case{"safe", false, false, false, "component_event_safe_window"},
                          Case{"safe", true, false, false, nullptr},
                          Case{"collect", false, false, true, "component_event_start"}}) {
        eventMap = c.eventMap;
        loading = c.loading;
        if (c.loading) view.enabled = false;
        auto e = event(c.type);
        e->dontShowStartWindow = c.dontShow;
        notes->tryShowEventStartWindow(e);
        ui.tick(70);
        if (c.loading) {
            // Asked for while the map loads: it waits for the map to be in, then shows.
            EXPECT_FALSE(isOpen("component_event_start"));
            EXPECT_EQ(notes->waitingStartWindow(), e);
            loading = false;
            // The end of a load shows or hides no window here, so the handler is called by hand to
            // make the waiting request be looked at again.
            notes->handler_componentShow();
            ui.tick(70);
        }
        if (c.window != nullptr) {
            EXPECT_TRUE(isOpen(c.window)) << c.type;
            close(c.window);
        }
        // A dropped event stays new, since the flag is cleared just when a window opens.
        EXPECT_EQ(e->m_isNew(), c.window == nullptr) << c.type << c.eventMap << c.dontShow;
        EXPECT_EQ(notes->waitingStartWindow(), nullptr);
        loading = false;
        view.enabled = true;
    }
}

TEST_F(MapNotificationsTest, TheOrganizerOpensByItselfInTheFirstChapterFromTwoToSixLevels) {
    user.m_currentChapter(Access::key(), std::string("chapter_1"));
    // 2 and 6 are the ends of the range that opens the organizer, 1 and 7 the nearest values
    // outside it.
    for (int levels : {1, 2, 6, 7}) {
        completed = levels;
        notes->tryAutoShowOrganizer();
        EXPECT_EQ(isOpen("component_organizer"), levels >= 2 && levels <= 6) << levels;
        close("component_organizer");
    }
    // The rating waits for the organizer opened at the same load; without it, it opens at once.
    ratingDue = true;
    completed = 4;
    notes->tryAutoShowOrganizer();
    EXPECT_EQ(ratingAfterOrganizer, 1);
    EXPECT_FALSE(isOpen("component_rating"));
    close("component_organizer");
    // Nine levels lie outside the organizer's range, so nothing stands before the rating and it
    // opens directly.
    completed = 9;
    notes->tryAutoShowOrganizer();
    EXPECT_TRUE(isOpen("component_rating"));
    close("component_rating");
    // Never on an event map or during a scenario.
    completed = 4;
    for (bool* flag : {&eventMap, &scenario}) {
        *flag = true;
        notes->tryAutoShowOrganizer();
        EXPECT_FALSE(isOpen("component_organizer"));
        *flag = false;
    }
}

TEST_F(MapNotificationsTest, AHiddenTutorialStepEnablesAtOnceAndLaterOnlyWhenNothingBlocks) {
    notes->onTutorialStepShown();
    EXPECT_FALSE(notes->mapTravelingEnabled());
    notes->onTutorialStepHidden("some-step");
    EXPECT_TRUE(notes->mapTravelingEnabled());
    open("component_settings");
    ui.manager.takeComponent("component_settings");
    // Clearing the flag directly undoes the immediate enabling, so a later one would show. After
    // 305 frames, past five seconds, there is none, because the settings window is still open.
    view.enabled = false;
    ui.tick(60 * 5 + 5);
    EXPECT_FALSE(notes->mapTravelingEnabled());
    close("component_settings");
    notes->onTutorialStepShown();
    notes->onTutorialStepHidden(MapNotifications::QUICK_TUTORIAL_STEP);
    view.enabled = false;
    // With nothing blocking, the later enabling after this step arrives within two frames and sets
    // the flag again.
    ui.tick(2);
    EXPECT_TRUE(notes->mapTravelingEnabled());
}

} // namespace
} // namespace wsp
