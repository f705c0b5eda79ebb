// The no-internet window over a layout of plain quads: the retry's order against the records and
// the hide, close without a retry, a show without a callback, and the picture's life across
// showings (dropped at every hide, placed when a load ends late).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/MapHudFixture.h"
#include "core/events/LoaderEvent.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/texture/Texture.h"
#include "platform/ui/Button.h"
#include "service_windows/NoInternetComponentController.h"
#include "service_windows/NoInternetComponentViewer.h"

namespace wsp::test {
namespace {

// The fixture registers the real controller and viewer under one key, and the component manager
// builds them from a small layout. Tests open the window through the manager, tap its buttons or
// hide it, then advance the fixture by ticks. Results come from three places: the log written by
// the retry callback, the recorded statistics, and the viewer's visibility and placeholder
// children. Picture loads are steered by adding a texture to the loader by name and dispatching
// its completion event by hand.
constexpr const char* KEY = "component_no_internet";

// The quad child gives the button a 60 by 60 face. With x 200 and y 300, the declared area runs to
// 260 and 360, clear of a close button declared at 400, 0.
std::string quadButton(const std::string& name, int x, int y) {
    return R"({"type":"containerButton","name":")" + name + R"(","params":{"x":)" + std::to_string(x) + R"(,"y":)" +
           std::to_string(y) + R"(},"children":[{"type":"quad","name":")" + name + R"(Face","params":{"width":60,"height":60}}]})";
}

class NoInternetWindow : public ::testing::Test {
public:
    NoInternetWindow() {
        // The placeholder starts without children, so its child count tells whether the picture
        // has been placed.
        f.addLayout(KEY, R"({"layout":{"type":"sprite","name":"root","children":[{"type":"layoutGroup","name":"_layout","children":[)" +
                             quadButton("_closeBtn", 400, 0) + "," + quadButton("_tryAgainBtn", 200, 300) +
                             R"(,{"type":"layoutGroup","name":"_imagePlaceholder","params":{"x":100,"y":60}}]}]}})");
        // Replaces an entry already held under the key, so the window runs on this fixture's user
        // and statistics.
        f.registry.registeredComponents().insert_or_assign(
            KEY, std::make_shared<ComponentRegistryInfo>(
                     KEY,
                     [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         NoInternetComponentController::Services s;
                         s.user = &user;
                         s.statistics = &statistics;
                         s.share = "https://share.example/";
                         // The unchecked cast holds because the viewer factory just below makes
                         // exactly this type. Change the two together.
                         return std::make_shared<NoInternetComponentController>(static_cast<NoInternetComponentViewer&>(v), p, s);
                     },
                     [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                         return std::make_shared<NoInternetComponentViewer>(a);
                     },
                     30009, 0, true));
        f.initHud();
    }
    // Ticks twice after opening. Tests that must see the window still waiting for its picture call
    // the manager directly instead, since ticks also let the loader run.
    void show(Value params) {
        f.manager.show(KEY, std::move(params));
        f.tick(2);
    }
    Value retry() {
        return Value::object({{"callback", Value::Callable([this](const Value::Array&) {
                                   // The open state is read at the moment of the call, which is
                                   // what reveals whether the callback ran before the hide.
                                   log.push_back(f.manager.isOpened(KEY) ? "callback while open" : "callback after hide");
                                   return Value();
                               })}});
    }
    // Gives null if the component is of another viewer type.
    std::shared_ptr<NoInternetComponentViewer> viewer() {
        return std::dynamic_pointer_cast<NoInternetComponentViewer>(f.manager.takeComponent(KEY));
    }
    // Keeps the order of recording, so comparing the list checks sequence as well as content.
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const Value& r : statistics.records) out.push_back(r["str2"].asString());
        return out;
    }

    MapHudFixture f;
    UserData user;
    RecordingStatistics statistics;
    std::vector<std::string> log;
};

TEST_F(NoInternetWindow, TryAgainCallsBackFirstThenRecordsAndHidesWhileCloseOnlyHides) {
    struct Case {
        const char* button;
        bool withCallback;
        std::vector<std::string> log;
        std::vector<std::string> actions;
    } cases[] = {
        {"try again", true, {"callback while open"}, {"show", "tryAgain", "hide"}},
        {"close", true, {}, {"show", "hide"}},
        // Nothing to retry: try again only closes.
        {"try again", false, {}, {"show", "tryAgain", "hide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.withCallback ? " with a callback" : " without one"));
        // All cases run on one fixture, so what the previous case left is cleared before the next
        // showing.
        log.clear();
        statistics.records.clear();
        // Without a callback the window still receives an object, only an empty one.
        show(c.withCallback ? retry() : Value::object());
        ASSERT_TRUE(f.manager.isOpened(KEY));
        // A button text other than "close" taps try again.
        f.tap(std::string(c.button) == "close" ? *viewer()->closeBtn() : *viewer()->tryAgainBtn());
        f.tick(2);
        EXPECT_FALSE(f.manager.isOpened(KEY));
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(actions(), c.actions);
        for (const Value& r : statistics.records) {
            EXPECT_EQ(r["event_type"].asString(), "component");
            EXPECT_EQ(r["str1"].asString(), KEY);
            EXPECT_FALSE(r.contains("str3")) << "no level played since the start";
        }
    }
}

TEST_F(NoInternetWindow, ThePictureIsDroppedAtEveryHideAndLoadedAgainFromTheSharedFolder) {
    // Added before the showing, so the picture is there at once and no load has to end first.
    f.loader.core().addTexture("no_internet", Texture::withSize(120, 90));
    show(retry());
    // This pointer stays useful after the hide: the next showing reuses the same viewer, as the
    // later checks on it rely on.
    auto view = viewer();
    ASSERT_EQ(view->imagePlaceholder()->numChildren(), 1);
    EXPECT_DOUBLE_EQ(view->imagePlaceholder()->getChildAt(0)->width(), 120) << "at its own size";
    f.manager.hide(KEY);
    f.tick(2);
    EXPECT_EQ(f.loader.getTexture("no_internet"), nullptr) << "freed at the hide";
    EXPECT_EQ(view->imagePlaceholder()->numChildren(), 0);
    EXPECT_EQ(view->image(), nullptr);

    // The next showing finds no texture and waits for the load it starts (here the file is not
    // there, so the test answers for the loader before its first pass).
    f.manager.show(KEY, retry());
    EXPECT_EQ(view->imagePlaceholder()->numChildren(), 0);
    EXPECT_FALSE(view->visible()) << "no empty frame while its picture loads";
    // The texture goes in before the event, because the event carries no picture and the window
    // has to find it in the loader.
    f.loader.core().addTexture("no_internet", Texture::withSize(120, 90));
    f.loader.dispatchEventWith(LoaderEvent::LOADING_COMPLETE);
    EXPECT_EQ(view->imagePlaceholder()->numChildren(), 1);
    EXPECT_TRUE(view->visible());
}

// The picture's load fails while the window waits: it shows with its buttons, and a hide while
// it waits leaves it ready to show the next time.
TEST_F(NoInternetWindow, AFailedPictureLoadShowsTheWindowWithItsButtons) {
    // Opened without the helper's ticks, so the hidden waiting state can be checked before the
    // load fails.
    f.manager.show(KEY, retry());
    auto view = viewer();
    EXPECT_FALSE(view->visible());
    // Gives the loader enough passes to try the file and report the failure.
    f.tick(5);
    EXPECT_TRUE(view->visible()) << "its picture's file is not there: the load fails";
    EXPECT_EQ(view->imagePlaceholder()->numChildren(), 0);
    f.tap(*view->closeBtn());
    f.tick(2);
    EXPECT_FALSE(f.manager.isOpened(KEY));
    // The earlier failure is not remembered: a new showing hides the window and waits again.
    f.manager.show(KEY, retry());
    EXPECT_FALSE(view->visible());
    f.manager.hide(KEY);
    f.tick(2);
    EXPECT_TRUE(view->visible()) << "a hide while waiting leaves it shown for the next time";
}

TEST_F(NoInternetWindow, APictureArrivingAfterTheHideShowsAtTheNextOpeningAndAMissingOneLeavesTheButtons) {
    show(retry());
    auto view = viewer();
    f.manager.hide(KEY);
    f.tick(2);
    // The load ends with the file missing: still no picture.
    f.loader.dispatchEventWith(LoaderEvent::LOADING_COMPLETE);
    show(retry());
    EXPECT_EQ(view->imagePlaceholder()->numChildren(), 0);
    f.manager.hide(KEY);
    f.tick(2);
    f.loader.core().addTexture("no_internet", Texture::withSize(120, 90));
    // The window is closed here, yet it still reacts to the completion and fills its placeholder.
    f.loader.dispatchEventWith(LoaderEvent::LOADING_COMPLETE);
    show(retry());
    EXPECT_EQ(view->imagePlaceholder()->numChildren(), 1) << "placed while hidden, shown now";
    f.tap(*view->tryAgainBtn());
    f.tick(2);
    // Three showings were given a callback but only the last was retried, so a single entry proves
    // that hiding through the manager never calls it.
    EXPECT_EQ(log, std::vector<std::string>{"callback while open"});
}

} // namespace
} // namespace wsp::test
