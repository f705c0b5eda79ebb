// Headless shots of the event windows over the pack's pictures, for a person to look at.
#include <gtest/gtest.h>

#include "map/events/EventMapWindowsFixture.h"
#include "map/events/GetMoreLivesMapComponentViewer.h"
#include "platform/ui/Button.h"

namespace wsp::test {
namespace {

// Four events, one per type, with progress set by hand so that the windows have something to draw.
// The constructor adds them to the profile in the order shoe, ruler, safe, cap.
struct Shots {
    Shots() {
        const auto key = EventWindows::key();
        shoe = w.event(w.prototype("shoe_event_1", "shoe_event", "map", 5,
                                   R"({"livesStarting": 3, "livesMax": 3, "liveRechargeMs": 1200000, "livesPrice": 50})"));
        shoe->m_currentStage(key, 1);
        shoe->m_lives().m_value(key, 1);
        ruler = w.event(w.prototype("ruler_event_1", "ruler_event", "ruler"));
        safe = w.event(w.prototype("safe_event_1", "safe_event", "safe", 4, R"({"cashMax": 1000})"));
        safe->m_cashCollected(key, 240);
        cap = w.event(w.prototype("levelcap_event_1", "levelcap_event", "levelcap", 5));
        cap->infiniteMode = true;
        cap->m_currentStage(key, 2);
        // Milliseconds: 2.4 days is 207,360,000 for the ruler event, and 5.5 hours is 19,800,000
        // for the other three, so the shots hold one time above a day and one below.
        w.events.timeLeft = [](const EventData& e) { return e.m_protoIdent() == "ruler_event_1" ? 2.4 * 86400000.0 : 5.5 * 3600000.0; };
        // 754,000 ms is 12 minutes 34 seconds.
        w.events.nextLife = [](EventData&) { return 754000.0; };
    }
    // Half a second passes before the picture is taken, so what the show started can move on. Only
    // the width is checked, against the 540 of the fixture's stage; the picture itself is left to
    // the eye.
    void shot(const std::string& name) {
        w.run(0.5);
        EXPECT_EQ(w.shoot(name).width, 540);
    }
    EventWindows w;
    std::shared_ptr<EventData> shoe, ruler, safe, cap;
};

TEST(EventMapWindowsScreenshot, StartEndAndHelp) {
    Shots s;
    s.w.manager.show("component_event_start", Value::object({{"eventIdent", "shoe_event_1"}}));
    s.shot("event_start_window");
    s.w.manager.hide("component_event_start");
    s.w.manager.show("component_event_end", Value::object({{"eventIdent", "shoe_event_1"}}));
    s.shot("event_end_window");
    s.w.manager.hide("component_event_end");
    s.w.manager.show("component_event_help", Value::object({{"eventData", "shoe_event_1"}}));
    s.shot("event_help_window");
    s.w.manager.hide("component_event_help");
    s.shoe->m_completed(EventWindows::key(), true);
    s.w.manager.show("component_event_help", Value::object({{"eventData", "shoe_event_1"}}));
    s.shot("event_help_window_completed");
}

TEST(EventMapWindowsScreenshot, EventMapWithLivesAndGetLives) {
    Shots s;
    // Both windows below are shown without parameters, so the event has to be the entered one
    // before they open.
    s.w.user.enteredMapEvent = s.shoe;
    s.w.manager.show("component_event_map_buttons");
    s.w.manager.show("component_event_lives");
    s.shot("event_map_buttons_and_lives");
    s.w.manager.show("component_event_get_lives");
    s.shot("event_get_lives_window");
    auto v = s.w.viewer<GetMoreLivesMapComponentViewer>("component_event_get_lives");
    s.w.tap(*v->playButton());
    s.w.run(0.3);
    // Taken with shoot directly, as shot() would run another half second past the moment wanted.
    EXPECT_EQ(s.w.shoot("event_get_lives_hearts").width, 540);
}

TEST(EventMapWindowsScreenshot, PanelWithOneEventOfEachType) {
    Shots s;
    s.w.manager.show("component_events_panel");
    s.shot("event_panel");
}

} // namespace
} // namespace wsp::test
