// The start, end and help windows of a timed event over the pack's layouts and texts.
#include <gtest/gtest.h>

#include "map/events/EventMapWindowsFixture.h"
#include "map/events/MapEventEndComponentViewer.h"
#include "map/events/MapEventHelpComponentViewer.h"
#include "map/events/MapEventStartComponentViewer.h"
#include "platform/display/Image.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp::test {
namespace {

constexpr const char* HELP = "component_event_help";
constexpr const char* START = "component_event_start";
constexpr const char* END = "component_event_end";

// The expected wording comes from the same localizer the windows use, so rewording a text in the
// pack does not break these tests.
std::string text(EventWindows& w, const std::string& key) { return w.manager.localizator()->getLocalizedText(key); }

// Keeps the records whose str1 is the window and returns their str2 in the order sent, so one
// window's actions can be compared even when others have recorded too.
std::vector<std::string> actions(const FakeStatistics& statistics, const std::string& window) {
    std::vector<std::string> out;
    for (const Value& r : statistics.records) {
        if (r["str1"].asString() == window) out.push_back(r["str2"].asString());
    }
    return out;
}

// Not completed: the caller's own text when it gives one, else the event's help text; completed:
// the completed text whatever the caller gives, and the return label with a blank on each side.
TEST(EventHelpWindow, TextAndLabelFollowTheEventAndTheCustomText) {
    struct Case {
        bool completed;
        std::optional<std::string> customText;
        const char* textKey; // empty: the custom text itself
        const char* label;
    };
    // The first two cases tell an absent custom text from an empty one; both must fall back to the
    // event's help text. The fourth repeats the custom text of the third on a completed event,
    // where it must be ignored.
    const Case cases[] = {
        {false, std::nullopt, "event_shoe_event_about_window_text", "button_play"},
        {false, std::string(), "event_shoe_event_about_window_text", "button_play"},
        {false, std::string("Fill the box with 300 cash"), "", "button_play"},
        {true, std::string("Fill the box with 300 cash"), "event_completed_description", "button_return"},
        {true, std::nullopt, "event_completed_description", "button_return"},
    };
    // One fixture serves all the cases, so the same window is reopened each time and a text left
    // over from the show before would be caught.
    EventWindows w;
    auto event = w.event(w.prototype("shoe_event_1", "shoe_event", "map"));
    for (const Case& c : cases) {
        // Written in each case, false as well as true, because the event is shared between them.
        event->m_completed(EventWindows::key(), c.completed);
        Value params = Value::object({{"eventData", "shoe_event_1"}});
        // With no value the key is left out altogether, which is not the same as passing an empty
        // string.
        if (c.customText) params.set("customText", *c.customText);
        w.manager.show(HELP, params);
        w.tick();
        auto v = w.viewer<MapEventHelpComponentViewer>(HELP);
        ASSERT_TRUE(v && v->descriptionText());
        // An empty textKey starts with the terminating zero, so the test is false and the custom
        // text is read. A case with an empty key must therefore carry a custom text, as the third
        // does.
        const std::string want = *c.textKey ? text(w, c.textKey) : *c.customText;
        EXPECT_EQ(v->descriptionText()->text(), want) << c.completed << " " << c.customText.value_or("(absent)");
        EXPECT_EQ(v->titleText()->text(), text(w, "event_shoe_event_window_title"));
        const std::string label = c.completed ? " " + text(w, c.label) + " " : text(w, c.label);
        EXPECT_EQ(v->playLabel(), label);
        w.manager.hide(HELP);
        w.tick();
    }
    // One show and hide pair for each of the five cases; a new case needs its own pair here.
    EXPECT_EQ(actions(w.statistics, HELP), (std::vector<std::string>{"show", "hide", "show", "hide", "show", "hide", "show", "hide",
                                                                     "show", "hide"}));
}

// Play by the event's state and type; every way out records "hide" after "show".
TEST(EventHelpWindow, PlayLeavesStartsOrGoesOnToTheNextMainLevel) {
    struct Case {
        const char* type;
        bool completed;
        int stage;
        std::vector<std::string> calls;
        bool closes;
        int nextMainLevels;
    };
    // The prototype has three stages by default, numbered from 0 to 2, so a current stage of 3 is
    // one past the last. That is why the third case leaves the event as a completed one does.
    const Case cases[] = {
        {"map", false, 1, {"startLevelForEnteredEventMap"}, true, 0},
        {"map", true, 1, {"leaveEnteredEvent"}, true, 0},
        // Last stage won but not yet shown: nothing left to play.
        {"map", false, 3, {"leaveEnteredEvent"}, true, 0},
        {"safe", false, 1, {}, true, 1},
        {"safe", true, 1, {"leaveEnteredEvent"}, true, 0},
        {"ruler", false, 1, {}, false, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh fixture for each case, so the journal of calls, the main level counter and the
        // records start empty.
        EventWindows w;
        // The number makes the idents differ, from map_1 to ruler_6, so a failure message names
        // its case.
        const std::string ident = std::string(c.type) + "_" + std::to_string(++n);
        auto event = w.event(w.prototype(ident, std::string(c.type) + "_event", c.type));
        event->m_completed(EventWindows::key(), c.completed);
        event->m_currentStage(EventWindows::key(), c.stage);
        // Opened in every case, not just for safe events, so the check below can also prove that
        // the other cases leave it open.
        w.manager.show("component_event_safe_window");
        w.manager.show(HELP, Value::object({{"eventData", ident}}));
        w.tick();
        w.takeJournal();
        auto v = w.viewer<MapEventHelpComponentViewer>(HELP);
        w.tap(*v->playBtn());
        w.tick();
        // The whole journal is compared, so a question about the time or the cooldown left would
        // fail this as well as a wrong action.
        EXPECT_EQ(w.events.calls, c.calls) << ident;
        EXPECT_EQ(w.manager.isOpened(HELP), !c.closes) << ident;
        EXPECT_EQ(w.nextMainLevels, c.nextMainLevels) << ident;
        const bool safeClosed = !w.manager.isOpened("component_event_safe_window");
        // Only an unfinished safe event takes the safe window away with the help window; a
        // completed one leaves it open.
        EXPECT_EQ(safeClosed, std::string(c.type) == "safe" && !c.completed) << ident;
        const std::vector<std::string> recorded = c.closes ? std::vector<std::string>{"show", "hide"} : std::vector<std::string>{"show"};
        EXPECT_EQ(actions(w.statistics, HELP), recorded) << ident;
    }
}

TEST(EventHelpWindow, CloseRecordsHideAndAnEventNoLongerHeldClosesAtOnce) {
    EventWindows w;
    w.event(w.prototype("shoe_event_1", "shoe_event", "map"));
    w.manager.show(HELP, Value::object({{"eventData", "shoe_event_1"}}));
    w.tick();
    w.tap(*w.viewer<MapEventHelpComponentViewer>(HELP)->closeButton());
    w.tick();
    EXPECT_FALSE(w.manager.isOpened(HELP));
    EXPECT_EQ(actions(w.statistics, HELP), (std::vector<std::string>{"show", "hide"}));
    // Closing must not act on the event: not even leaveEnteredEvent is called.
    EXPECT_TRUE(w.events.calls.empty());

    // The profile has no event of this ident. The window is given two frames to close itself, and
    // the log must say why.
    w.manager.show(HELP, Value::object({{"eventData", "gone_event"}}));
    w.tick(2);
    EXPECT_FALSE(w.manager.isOpened(HELP));
    EXPECT_TRUE(w.logged("no event gone_event to explain"));
}

// Play enters a map event the player still holds; any other type, or an event no longer held,
// only closes. Each action is recorded with the event's ident and counters.
TEST(EventStartWindow, PlayEntersOnlyAMapEventStillHeld) {
    struct Case {
        const char* type;
        bool stillHeld;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"map", true, {"enterEvent ev_1"}},
        {"ruler", true, {}},
        {"map", false, {}},
    };
    for (const Case& c : cases) {
        EventWindows w;
        // The ident and shared ident are the same in all cases, so only the type and the holding
        // decide whether enterEvent is called.
        auto event = w.event(w.prototype("ev_1", "shoe_event", c.type));
        // The two counters get different values, so that swapping them in the record would show:
        // int1 is the player's 7 and int2 the event's 2.
        event->issuesCounter = 2;
        w.user.statistics_map_e_counter = 7;
        w.manager.show(START, Value::object({{"eventIdent", "ev_1"}}));
        w.tick();
        auto v = w.viewer<MapEventStartComponentViewer>(START);
        ASSERT_TRUE(v && v->playBtn());
        EXPECT_EQ(v->titleText()->text(), text(w, "event_shoe_event_welcome_title"));
        EXPECT_EQ(v->descriptionText()->text(), text(w, "event_shoe_event_welcome_description"));
        // Emptied between the show and the tap: the window has found its event and filled its
        // texts, and the event is missing only when play is pressed. Clearing it earlier would
        // test the unknown event instead.
        if (!c.stillHeld) w.user.m_eventsGroups(EventWindows::key()).clear();
        w.tap(*v->playBtn());
        w.tick();
        EXPECT_EQ(w.events.calls, c.calls) << c.type << c.stillHeld;
        EXPECT_FALSE(w.manager.isOpened(START));
        // The play record is sent in all three cases, also where the event is not entered.
        EXPECT_EQ(actions(w.statistics, START), (std::vector<std::string>{"show", "play"}));
        const Value& play = w.statistics.records.back();
        EXPECT_EQ(play["str4"].asString(), "ev_1");
        EXPECT_EQ(play["int1"].asInt(), 7);
        EXPECT_EQ(play["int2"].asInt(), 2);
    }
}

TEST(EventStartWindow, CloseRecordsItAndAnUnknownEventClosesAtOnce) {
    EventWindows w;
    w.event(w.prototype("ev_1", "shoe_event", "map"));
    w.manager.show(START, Value::object({{"eventIdent", "ev_1"}}));
    w.tick();
    w.tap(*w.viewer<MapEventStartComponentViewer>(START)->closeButton());
    w.tick();
    EXPECT_FALSE(w.manager.isOpened(START));
    // This window records "close" for its close button, where the help window records "hide".
    EXPECT_EQ(actions(w.statistics, START), (std::vector<std::string>{"show", "close"}));

    w.manager.show(START, Value::object({{"eventIdent", "nothing_like_it"}}));
    w.tick(2);
    EXPECT_FALSE(w.manager.isOpened(START));
    EXPECT_TRUE(w.logged("no event nothing_like_it to announce"));
    // The journal is not cleared between the two halves, so this covers both the close button and
    // the unknown event.
    EXPECT_TRUE(w.events.calls.empty());
}

// Either button closes the end window; nothing about the event or the player changes and no
// record is sent. The picture stands on the bottom of its place.
TEST(EventEndWindow, EitherButtonOnlyCloses) {
    for (const bool ok : {true, false}) {
        EventWindows w;
        // Starting lives and a current stage of 2 give the event some state that a wrong reset
        // would visibly change.
        auto event = w.event(w.prototype("ev_1", "shoe_event", "map", 3, R"({"livesStarting": 2})"));
        event->m_currentStage(EventWindows::key(), 2);
        // Written out before the window is shown, so a change made by the show is caught as well
        // as one made by the tap. The two states are compared as JSON text.
        Value before = Value::object();
        event->writeExternal(before);
        const double cash = w.user.getCash().getValue();
        w.manager.show(END, Value::object({{"eventIdent", "ev_1"}}));
        w.tick();
        auto v = w.viewer<MapEventEndComponentViewer>(END);
        ASSERT_TRUE(v && v->okBtn() && v->closeButton());
        EXPECT_EQ(v->messageText()->text(), text(w, "event_over_description"));
        // The placing is checked only when the picture is visible; a hidden one passes without it.
        if (v->picture()->visible()) {
            auto* box = dynamic_cast<LayoutGroup*>(v->pictureBox().get());
            ASSERT_NE(box, nullptr);
            // The lower edge of the picture meets that of the box: a picture 120 high in a box of
            // 200 must have y at 80.
            EXPECT_DOUBLE_EQ(v->picture()->y() + v->picture()->height(), box->explicitHeight());
            // Children are numbered from 0, so the picture must be the last child of its box.
            EXPECT_EQ(box->getChildIndex(v->picture().get()), box->numChildren() - 1);
        }
        w.tap(ok ? *v->okBtn() : *v->closeButton());
        w.tick();
        EXPECT_FALSE(w.manager.isOpened(END));
        Value after = Value::object();
        event->writeExternal(after);
        EXPECT_EQ(after.toJson(false), before.toJson(false));
        EXPECT_EQ(w.user.getCash().getValue(), cash);
        EXPECT_TRUE(w.events.calls.empty());
        EXPECT_TRUE(w.statistics.records.empty());
    }
}

} // namespace
} // namespace wsp::test
