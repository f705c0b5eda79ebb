// The events panel with its event buttons, and the event map's buttons.
#include <gtest/gtest.h>

#include <set>

#include "map/events/EventButtonControl.h"
#include "map/events/EventMapWindowsFixture.h"
#include "map/events/MapEventsButtonsComponentViewer.h"
#include "map/events/MapEventsPanelComponentController.h"
#include "map/events/MapEventsPanelComponentViewer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp::test {
namespace {

constexpr const char* PANEL = "component_events_panel";
constexpr const char* BUTTONS = "component_event_map_buttons";

// Drives one event window world for the panel tests. The panel works on the world's event list, so
// a test changes events or the answers of the events controller and then shows the panel or lets
// time run.
struct Panel {
    std::shared_ptr<MapEventsPanelComponentViewer> view() { return w.viewer<MapEventsPanelComponentViewer>(PANEL); }
    // Matches by the event object and not by its ident, so a control that was given another event
    // no longer answers for the old one. Controls without an event stay in the list and are passed
    // over; null means that the event has no button.
    std::shared_ptr<EventButtonControl> controlOf(const std::shared_ptr<EventData>& event) {
        for (const auto& c : view()->_eventButtons) {
            if (c->event && c->event->m_eventData() == event) return c;
        }
        return nullptr;
    }
    // The tick after the request lets the manager carry it out, so that the viewer can be read
    // straight after this call.
    void show() {
        w.manager.show(PANEL);
        w.tick();
    }
    void hide() {
        w.manager.hide(PANEL);
        w.tick();
    }
    // Expected texts come from the same localizator as the panel's, so the tests hold the key and
    // its values, not the wording of a language.
    std::string text(const std::string& key, const Value::Array& values = {}) {
        return w.manager.localizator()->getLocalizedText(key, values);
    }
    EventWindows w;
};

// The text, the cash sign and the place by type and state.
TEST(EventsPanel, EachButtonReadsItsEventByTypeAndState) {
    Panel p;
    // The type also gives the shared ident, so "map" becomes "map_event". Three stages and no
    // extra fields are the default; a safe adds its cashMax through the extra JSON.
    auto proto = [&p](const char* ident, const char* type, int stages = 3, const char* extra = "{}") {
        return p.w.prototype(ident, std::string(type) + "_event", type, stages, extra);
    };
    const auto key = EventWindows::key();
    auto mapRunning = p.w.event(proto("map_run", "map"));
    auto mapWon = p.w.event(proto("map_won", "map"));
    mapWon->m_completed(key, true);
    auto rulerRunning = p.w.event(proto("ruler_run", "ruler"));
    auto safeFilling = p.w.event(proto("safe_fill", "safe", 4, R"({"cashMax": 1000})"));
    // 120 of 1000 is a safe still filling, which reads as the bare amount with the cash sign. The
    // next one holds the full 1000 and reads as full, without the sign.
    safeFilling->m_cashCollected(key, 120);
    auto safeFull = p.w.event(proto("safe_full", "safe", 4, R"({"cashMax": 1000})"));
    safeFull->m_cashCollected(key, 1000);
    auto capRunning = p.w.event(proto("cap_run", "levelcap", 5));
    // Completion means two things for a level cap: with infiniteMode the button counts the
    // cooldown, without it the button says completed. While running it shows the stages done, here
    // 2 of 5.
    capRunning->infiniteMode = true;
    capRunning->m_currentStage(key, 2);
    auto capCooling = p.w.event(proto("cap_cool", "levelcap", 5));
    capCooling->infiniteMode = true;
    capCooling->m_completed(key, true);
    auto capDone = p.w.event(proto("cap_done", "levelcap", 5));
    capDone->m_completed(key, true);
    auto unknown = p.w.event(proto("odd_one", "puzzle"));
    // 2.6 days must read as 3 days, so a started day is not cut off. The others get 5,400,999 ms,
    // and the odd 999 ms must vanish: the text is 01:30:00, not 01:30:01.
    p.w.events.timeLeft = [](const EventData& e) {
        return e.m_protoIdent() == "ruler_run" ? 2.6 * 86400000.0 : 90 * 60000.0 + 999;
    };
    // Three hours in milliseconds, read by the cooling level cap as 03:00:00.
    p.w.events.cooldown = 3 * 3600000.0;
    p.show();
    auto v = p.view();
    struct Case {
        std::shared_ptr<EventData> event;
        std::string text;
        bool cashSign;
        DisplayObjectContainer* place;
    };
    // The places are asked from the viewer itself, so a case fails if the button hangs in the
    // container of another type.
    const Case cases[] = {
        {mapRunning, "01:30:00", false, v->placeOf("map")},
        {mapWon, p.text("event_completed_text"), false, v->placeOf("map")},
        {rulerRunning, p.text("timer_days", Value::Array{Value(3)}), false, v->placeOf("ruler")},
        {safeFilling, "120", true, v->placeOf("safe")},
        {safeFull, p.text("general_text_lives_full"), false, v->placeOf("safe")},
        {capRunning, "2/5", false, v->placeOf("levelcap")},
        {capCooling, "03:00:00", false, v->placeOf("levelcap")},
        {capDone, p.text("event_completed_text"), false, v->placeOf("levelcap")},
    };
    for (const Case& c : cases) {
        auto control = p.controlOf(c.event);
        ASSERT_TRUE(control) << c.event->m_protoIdent().value_or("");
        EXPECT_EQ(control->textField()->text(), c.text) << c.event->m_protoIdent().value_or("");
        EXPECT_EQ(control->cashImg()->visible(), c.cashSign) << c.event->m_protoIdent().value_or("");
        EXPECT_EQ(control->parent(), c.place) << c.event->m_protoIdent().value_or("");
        EXPECT_TRUE(control->visible());
    }
    EXPECT_FALSE(p.controlOf(unknown)) << "a type without a place gets no button";
    // Nine events were made and the "puzzle" one is left out, so no empty control may be created
    // for it either.
    EXPECT_EQ(v->_eventButtons.size(), 8u);
    // Completed events ask for their cooldown, running ones for their time left.
    EXPECT_NE(std::find(p.w.events.calls.begin(), p.w.events.calls.end(), "cooldown map_won"), p.w.events.calls.end());
    EXPECT_NE(std::find(p.w.events.calls.begin(), p.w.events.calls.end(), "timeLeft map_run"), p.w.events.calls.end());
}

// A won event keeps its button, "completed", while the events controller allows it (an hour
// after completion); one that ran out loses it at the next refresh; a running one whose time is
// exactly 0 hides, and the control it freed comes back visible for the next event.
TEST(EventsPanel, ButtonsFollowTheButtonRuleAndTheTimeLeft) {
    Panel p;
    const auto key = EventWindows::key();
    // The display rule captures this set by reference, so inserting an ident later changes the
    // controller's answer while the panel is already on screen.
    std::set<std::string> hidden;
    p.w.events.display = [&hidden](const EventData& e) { return !hidden.contains(e.m_protoIdent().value_or("")); };
    auto won = p.w.event(p.w.prototype("won", "shoe_event", "map"));
    won->m_completed(key, true);
    auto ranOut = p.w.event(p.w.prototype("ran_out", "shoe_event", "map"));
    auto zero = p.w.event(p.w.prototype("zero", "ruler_event", "ruler"));
    // Exactly 0 is the edge: the button is made and keeps its event but is invisible. The other
    // events have a minute left.
    p.w.events.timeLeft = [](const EventData& e) { return e.m_protoIdent() == "zero" ? 0.0 : 60000.0; };
    p.show();
    auto wonButton = p.controlOf(won);
    auto zeroButton = p.controlOf(zero);
    ASSERT_TRUE(wonButton && zeroButton && p.controlOf(ranOut));
    EXPECT_FALSE(zeroButton->visible());

    ranOut->m_completed(key, true);
    hidden.insert("ran_out");
    // Just over a second, enough for the shown panel to refresh once and apply the new display
    // rule.
    p.w.run(1.1);
    EXPECT_TRUE(wonButton->parent() != nullptr);
    EXPECT_EQ(wonButton->textField()->text(), p.text("event_completed_text"));
    // A freed control stays in the viewer's list with its event cleared and its parent removed.
    // That is how it is told from the hidden button of the zero event, which still holds its
    // event.
    const auto freed = std::find_if(p.view()->_eventButtons.begin(), p.view()->_eventButtons.end(),
                                    [](const auto& c) { return !c->event; });
    ASSERT_NE(freed, p.view()->_eventButtons.end());
    EXPECT_EQ((*freed)->parent(), nullptr);

    // Now the invisible control is freed as well, so two controls are waiting when the next event
    // arrives.
    hidden.insert("zero");
    p.w.run(1);
    EXPECT_FALSE(zeroButton->event);
    auto next = p.w.event(p.w.prototype("next", "shoe_event", "map"));
    // Hiding and showing makes the panel go through the event list again, where it finds the new
    // event.
    p.hide();
    p.show();
    auto reused = p.controlOf(next);
    ASSERT_TRUE(reused);
    // Either freed control may be taken, so the test does not fix the choice. Visibility is
    // checked because one of them was invisible when it was freed and has to be switched back on.
    EXPECT_TRUE(reused == *freed || reused == zeroButton);
    EXPECT_TRUE(reused->visible());
    // Still the three controls made at first: reuse must come before creation.
    EXPECT_EQ(p.view()->_eventButtons.size(), 3u);
}

// Shown again over the same events the panel reuses its controls, each moved to the end of its
// place in list order; it refreshes only while shown.
TEST(EventsPanel, ControlsAreReusedInOrderAndRefreshOnlyWhileShown) {
    Panel p;
    auto a = p.w.event(p.w.prototype("a", "shoe_event", "map"));
    auto b = p.w.event(p.w.prototype("b", "ruler_event", "ruler"));
    auto c = p.w.event(p.w.prototype("c", "shoe_event", "map"));
    p.show();
    // A copy of the list, so that the later comparison proves the same control objects in the same
    // positions, not merely the same number.
    const auto made = p.view()->_eventButtons;
    ASSERT_EQ(made.size(), 3u);
    // The list order swaps the first two groups.
    auto& groups = p.w.user.m_eventsGroups(EventWindows::key());
    std::swap(groups[0], groups[1]);
    p.hide();
    // Cleared after hiding, so a call recorded in the next two seconds could only come from a
    // refresh of the hidden panel.
    p.w.events.calls.clear();
    p.w.run(2);
    EXPECT_TRUE(p.w.events.calls.empty()) << "no refresh while hidden";
    p.show();
    EXPECT_EQ(p.view()->_eventButtons, made);
    DisplayObjectContainer* row = p.view()->placeOf("map");
    // The ruler event b is counted here too: the map and ruler types share one container. After
    // the swap the list order is b, a, c, and the children must follow it although the controls
    // list keeps its old order.
    ASSERT_EQ(row->numChildren(), 3);
    EXPECT_EQ(row->getChildAt(0), p.controlOf(b).get());
    EXPECT_EQ(row->getChildAt(1), p.controlOf(a).get());
    EXPECT_EQ(row->getChildAt(2), p.controlOf(c).get());
    EXPECT_TRUE(p.w.controller<MapEventsPanelComponentController>(PANEL)->refreshPending());
}

// A tap enters a map event or opens the window of its type; an ident the player no longer holds
// does nothing.
TEST(EventsPanel, ATapEntersOrOpensByType) {
    Panel p;
    auto map = p.w.event(p.w.prototype("map_1", "shoe_event", "map"));
    auto ruler = p.w.event(p.w.prototype("ruler_1", "ruler_event", "ruler"));
    auto safe = p.w.event(p.w.prototype("safe_1", "safe_event", "safe", 4, R"({"cashMax": 100})"));
    auto cap = p.w.event(p.w.prototype("cap_1", "levelcap_event", "levelcap"));
    p.show();
    p.w.run(0.2);
    p.w.takeJournal();
    p.w.tap(*p.controlOf(map)->salesBtn());
    EXPECT_EQ(p.w.events.calls.back(), "enterEvent map_1");
    // Each window is closed again before the next tap, so an open window can only come from the
    // tap just made.
    for (const auto& [event, window] : {std::pair{ruler, "component_event_ruler_window"}, std::pair{safe, "component_event_safe_window"},
                                        std::pair{cap, "component_event_levelcap_window"}}) {
        p.w.tap(*p.controlOf(event)->salesBtn());
        p.w.tick();
        EXPECT_TRUE(p.w.manager.isOpened(window)) << window;
        p.w.manager.hide(window);
        p.w.tick();
    }
    // The event leaves the profile while its button still stands.
    p.w.user.m_eventsGroups(EventWindows::key()).erase(p.w.user.m_eventsGroups(EventWindows::key()).begin());
    p.w.events.calls.clear();
    // The control is still found because it holds the event object itself; the tap must look the
    // ident up in the profile again and stop there.
    p.w.tap(*p.controlOf(map)->salesBtn());
    EXPECT_TRUE(p.w.events.calls.empty());
}

// The play label is the stage to play, or "back" once no stage is left; play starts it or leaves.
TEST(EventMapButtons, PlayShowsTheStageOrReturnsOnceNoneIsLeft) {
    struct Case {
        int stage;
        bool completed;
        bool returns;
    };
    // With three stages, 0 and 2 still leave a stage to play and 3 leaves none. The last case has
    // stages left but is completed, and completion wins.
    const Case cases[] = {{0, false, false}, {2, false, false}, {3, false, true}, {1, true, true}};
    for (const Case& c : cases) {
        Panel p;
        auto event = p.w.event(p.w.prototype("shoe_event_1", "shoe_event", "map", 3));
        event->m_currentStage(EventWindows::key(), c.stage);
        event->m_completed(EventWindows::key(), c.completed);
        // The buttons take their event from this field, so it is set before they are shown.
        p.w.user.enteredMapEvent = event;
        p.w.manager.show(BUTTONS);
        p.w.tick();
        auto v = p.w.viewer<MapEventsButtonsComponentViewer>(BUTTONS);
        // Stages count from 0 and the label from 1, so stage 2 reads as level 3.
        const std::string label = c.returns ? p.text("button_return") : p.text("general_text_level", Value::Array{Value(c.stage + 1)});
        EXPECT_EQ(v->playLabel(), label) << c.stage;
        p.w.tap(*v->playBtn());
        // The whole list is compared, so play must make exactly one call and nothing besides.
        EXPECT_EQ(p.w.events.calls,
                  std::vector<std::string>{c.returns ? "leaveEnteredEvent" : "startLevelForEnteredEventMap"})
            << c.stage;
        p.w.events.calls.clear();
        p.w.tap(*v->returnBtn());
        EXPECT_EQ(p.w.events.calls, std::vector<std::string>{"leaveEnteredEvent"});
        p.w.takeJournal();
        p.w.tap(*v->eventHelpBtn());
        p.w.tick();
        EXPECT_TRUE(p.w.manager.isOpened("component_event_help"));
    }
}

} // namespace
} // namespace wsp::test
