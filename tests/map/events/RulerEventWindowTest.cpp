// The ruler event window over the generated pack: the ruler inside, the time readings and play.
#include <gtest/gtest.h>

#include "EventWindowFixture.h"
#include "map/events/RulerEventWindowComponentController.h"
#include "map/events/RulerEventWindowComponentViewer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp::test {
namespace {

// Opens the ruler event window through the component manager and checks how it reacts to time
// readings, taps and odd event data. RulerWindow registers the factories for viewer and
// controller, hands the controller the profile, the fake events and a play counter, and starts the
// stage. A test fills the profile first and then calls open(), so the window finds its event when
// it is shown. Changing events.timeLeft, which is in milliseconds, between runs decides what the
// next reading sees.
constexpr const char* WINDOW = RulerEventWindowComponentController::COMPONENT_NAME;

struct RulerWindow {
    explicit RulerWindow(const std::string& locale = "en_US") : s({WINDOW}) {
        s.add(WINDOW,
              [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                  // The services hold pointers into this fixture and the lambdas capture this, so
                  // a RulerWindow must stay where it was built and not be copied or moved.
                  RulerEventWindowComponentController::Services services{&user, &events, [this] { ++plays; }};
                  return std::make_shared<RulerEventWindowComponentController>(static_cast<RulerEventWindowComponentViewer&>(v), p,
                                                                               services);
              },
              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                  return std::make_shared<RulerEventWindowComponentViewer>(a);
              },
              20002, true);
        s.start(locale);
    }
    std::shared_ptr<EventData> ruler(const std::vector<std::string>& counts, std::int32_t startLevel, std::int32_t maxShown = -1) {
        return makeEvent(rulerProto(counts), Value::object({{"startLevel", startLevel}, {"maxDisplayedStage", maxShown}}));
    }
    void open() {
        s.manager.show(WINDOW);
        s.tick();
    }
    std::shared_ptr<RulerEventWindowComponentViewer> viewer() const {
        return std::dynamic_pointer_cast<RulerEventWindowComponentViewer>(s.manager.takeComponent(WINDOW));
    }
    // Having a viewer does not prove that the window is open; it also has to hang in the display
    // tree.
    bool open_() const { return viewer() && viewer()->parent() != nullptr; }
    int readings() const { return static_cast<int>(std::count(events.calls.begin(), events.calls.end(), "timeLeft")); }

    EventStage s;
    MapModuleUserData user;
    FakeEvents events;
    int plays = 0;
};

TEST(RulerEventWindow, OpensWithTheRulerAndReadsTheTimeEverySecond) {
    RulerWindow f;
    fillProfile(f.user, {f.ruler({"5", "10", "20"}, 10)}, 17);
    f.events.timeLeft = 2 * 3600 * 1000 + 61 * 1000;
    f.open();
    ASSERT_TRUE(f.open_());
    auto v = f.viewer();
    ASSERT_TRUE(v->rulerControl());
    EXPECT_EQ(v->rulerControl()->currentLevel(), 7);
    EXPECT_FALSE(v->rulerControl()->tableShown());
    EXPECT_EQ(v->timerTf()->text(), "02:01:01");
    EXPECT_EQ(v->titleTf()->text(), "Level ladder");
    // The first reading comes with the opening and one more follows each second, so three seconds
    // later the count is 1 + 3 = 4. The 7,261,000 ms set above are 2 hours, 1 minute and 1 second.
    EXPECT_EQ(f.readings(), 1);
    f.s.run(3.0);
    EXPECT_EQ(f.readings(), 4);
    f.s.manager.hide(WINDOW);
    f.s.run(3.0);
    EXPECT_EQ(f.readings(), 4) << "the hide cancels the pending reading";
}

TEST(RulerEventWindow, TimeReadingsDecideVisibilityAndClosing) {
    struct Case {
        std::vector<double> readings;
        bool completed;
        const char* text;
        bool visible;
        bool open;
    };
    // A positive reading shows a countdown, zero hides the window but keeps it open, and a
    // negative one closes it. A completed event shows its text even with 5000 ms left. Text and
    // visibility in the closed rows are placeholders that go unchecked.
    const Case cases[] = {
        {{5000}, false, "00:05", true, true},
        {{5000}, true, "Event completed!", true, true},
        {{1000, 0}, false, "00:00", false, true},
        {{1000, 0, -1}, false, "", false, false},
        {{-1}, false, "", false, false},
    };
    for (const Case& c : cases) {
        RulerWindow f;
        auto event = f.ruler({"5", "10", "20"}, 10);
        event->m_completed(EventKeys::modelKey(), c.completed);
        fillProfile(f.user, {event}, 12);
        f.events.timeLeft = c.readings.front();
        f.open();
        // Each value is set before the next one-second reading, so {1000, 0, -1} passes through
        // the hidden state and closes on its third reading.
        for (std::size_t i = 1; i < c.readings.size(); ++i) {
            f.events.timeLeft = c.readings[i];
            f.s.run(1.0);
        }
        EXPECT_EQ(f.open_(), c.open) << c.readings.size();
        if (!c.open) continue;
        EXPECT_EQ(f.viewer()->timerTf()->text(), c.text);
        EXPECT_EQ(f.viewer()->visible(), c.visible);
    }
    // Opened again after a zero reading, the window is visible.
    RulerWindow f;
    fillProfile(f.user, {f.ruler({"5", "10", "20"}, 10)}, 12);
    f.events.timeLeft = 0;
    f.open();
    EXPECT_FALSE(f.viewer()->visible());
    f.s.manager.hide(WINDOW);
    f.s.tick();
    f.events.timeLeft = 9000;
    // The zero reading left the viewer hidden, so this opening has to turn its visibility on
    // again.
    f.open();
    EXPECT_TRUE(f.viewer()->visible());
}

TEST(RulerEventWindow, PlayStartsTheNextMainLevelAndCloseOnlyCloses) {
    RulerWindow f;
    fillProfile(f.user, {f.ruler({"5", "10", "20"}, 10)}, 12);
    f.open();
    // Play runs the callback and closes the window as well; the close button further down must
    // leave plays at 1.
    f.s.tap(*f.viewer()->playBtn());
    f.s.tick();
    EXPECT_EQ(f.plays, 1);
    EXPECT_FALSE(f.open_());
    f.open();
    f.s.tap(*f.viewer()->closeButton());
    f.s.tick();
    EXPECT_EQ(f.plays, 1);
    EXPECT_FALSE(f.open_());
}

TEST(RulerEventWindow, WithoutALiveRulerEventItClosesAtOnce) {
    RulerWindow f;
    fillProfile(f.user, {}, 12);
    f.open();
    f.s.tick();
    EXPECT_FALSE(f.open_());
    EXPECT_TRUE(f.s.logged("no ruler event"));
}

// A ruler the gauge cannot draw shows the completed text; reopening for another event reuses the
// ruler and shows only the new marks.
TEST(RulerEventWindow, BrokenDataShowsCompletedAndAReopeningFollowsTheNewEvent) {
    RulerWindow f;
    fillProfile(f.user, {f.ruler({"5", "10", "15", "20"}, 10)}, 12);
    f.open();
    // The ruler refuses four stages, and the completed text appears although the event was never
    // marked as completed.
    EXPECT_EQ(f.viewer()->timerTf()->text(), "Event completed!");
    const auto ruler = f.viewer()->rulerControl();
    f.s.manager.hide(WINDOW);
    fillProfile(f.user, {f.ruler({"3", "6"}, 10)}, 12);
    f.open();
    EXPECT_EQ(f.viewer()->rulerControl(), ruler);
    int shown = 0;
    // The loop runs over the whole pool, so a mark left visible from elsewhere would push the
    // count past the two stages 3 and 6.
    for (const auto& mark : ruler->marks()) shown += mark->visible() ? 1 : 0;
    EXPECT_EQ(shown, 2);
}

TEST(RulerEventWindow, Screenshot) {
    RulerWindow f;
    fillProfile(f.user, {f.ruler({"5", "10", "20"}, 10, 0)}, 17);
    f.events.timeLeft = 26 * 3600 * 1000.0;
    f.open();
    f.s.run(0.5);
    EXPECT_EQ(f.s.shoot("event_ruler_window").width, 1024);
    const auto marks = f.viewer()->rulerControl()->marks();
    // Seven levels won leave the second stage, with its count of 10, still open, so its reward
    // takes the tap and the next picture is taken with the bubble requested.
    f.s.tap(*marks[1]->currentReward());
    f.s.run(0.5);
    EXPECT_EQ(f.s.shoot("event_ruler_window_bubble").width, 1024);
}

} // namespace
} // namespace wsp::test
