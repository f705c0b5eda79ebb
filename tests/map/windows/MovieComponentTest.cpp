/*
 * Drives the movie window on a simulated stage and checks its taps, its timing, its layout and its
 * failure path. MovieWindow loads a movie bundle, shows the window with an array of bundle name
 * and skippable flag, and notes each close event together with whether the manager still counted
 * the window as open. The tests advance time with run (seconds) or tick (frames), so the order and
 * length of those calls decide which phase of the movie a tap or an expectation meets. An empty
 * heard means that no close event has come yet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/animation/AnimationFixture.h"
#include "core/animation/QuavlePlayer.h"
#include "map/windows/StoryWindowStage.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/texture/Texture.h"

namespace wsp {
namespace {

using test::StoryStage;
constexpr const char* MOVIE = "component_animation_movie";

// Several showings may go through one MovieWindow, and heard gathers their close events in order.
// The listener captures this, so the object has to stay at its address while the controller can
// still call it.
class MovieWindow {
public:
    explicit MovieWindow(double width = 1024, double height = 650) : ui(width, height) { ui.loadMovieBundle(); }

    void show(Value params) {
        ui.manager.show(MOVIE, std::move(params));
        // The controller is kept from one showing to the next: heard once.
        if (listening) return;
        listening = true;
        // The state is read inside the event, so "closed" proves that the manager had already let
        // the window go when listeners were told.
        ui.manager.takeController(MOVIE)->addEventListener(MovieComponentController::COMPONENT_MOVIE_CLOSE_EVENT, [this](const Event&) {
            heard.push_back(ui.manager.isOpened(MOVIE) ? "open" : "closed");
        });
    }
    void play(bool skippable = true) { show(Value::array({"movie_chapter_1", skippable})); }
    MovieComponentViewer& viewer() { return ui.viewer<MovieComponentViewer>(MOVIE); }

    StoryStage ui;
    std::vector<std::string> heard;
    bool listening = false;
};

TEST(MovieComponent, ASecondTapWithinTheHintsTimeSkipsThroughBlack) {
    MovieWindow w;
    w.play();
    // Taps count from the start, before the movie has begun under the cover.
    w.ui.run(0.2);
    w.ui.tap();
    EXPECT_TRUE(w.viewer().tapPending());
    w.ui.run(0.5);
    EXPECT_NEAR(w.viewer().skippableHint()->alpha(), 1, 1e-9);
    w.ui.run(4.5);
    // This tap comes 5.0 s after the first, at 5.2 s, and still counts as the second one. The fade
    // then needs more than 0.45 s and at most 0.55 s, which the next two runs enclose.
    w.ui.tap();
    EXPECT_TRUE(w.heard.empty());
    w.ui.run(0.45);
    EXPECT_TRUE(w.heard.empty());
    EXPECT_GT(w.viewer().cover()->alpha(), 0.8);
    w.ui.run(0.1);
    EXPECT_EQ(w.heard, std::vector<std::string>{"closed"});
    // The window dropped the bundle on its way out.
    EXPECT_EQ(w.ui.loader.getTexture("movie_chapter_1"), nullptr);
    EXPECT_EQ(w.ui.loader.getObject("movie_chapter_1_config"), nullptr);
}

TEST(MovieComponent, WithoutASecondTapTheHintGoesAndTheNextTapStartsOver) {
    MovieWindow w;
    w.play();
    w.ui.run(0.6);
    w.ui.tap();
    // 5.6 s is past the hint's time, while the test above shows that 5.0 s is still within it. The
    // pending tap has to go together with the hint, or the next tap would skip with no hint in
    // view.
    w.ui.run(5.6);
    EXPECT_FALSE(w.viewer().tapPending());
    EXPECT_NEAR(w.viewer().skippableHint()->alpha(), 0, 1e-9);
    w.ui.tap();
    EXPECT_TRUE(w.viewer().tapPending());
    w.ui.run(0.2);
    EXPECT_TRUE(w.heard.empty());
    // Two taps in a row skip; taps after the skip change nothing.
    w.ui.tap();
    w.ui.tap();
    w.ui.tap();
    w.ui.run(0.6);
    EXPECT_EQ(w.heard, std::vector<std::string>{"closed"});
}

TEST(MovieComponent, AMovieThatCannotBeSkippedLocksTapsWhileItsHintStandsAndPlaysToItsEnd) {
    MovieWindow w;
    w.play(false);
    w.ui.run(0.6);
    w.ui.tap();
    EXPECT_TRUE(w.viewer().locked());
    w.ui.run(1);
    EXPECT_NEAR(w.viewer().unskippableHint()->alpha(), 1, 1e-9);
    // Taps during the lock must not prolong it. The first tap was at 0.6 s; had this one at 1.6 s
    // restarted the hint, the lock would still hold at 6.2 s, where it is expected to be gone.
    w.ui.tap();
    w.ui.run(4.0);
    w.ui.tap();
    EXPECT_TRUE(w.viewer().locked());
    w.ui.run(0.6);
    EXPECT_FALSE(w.viewer().locked());
    w.ui.tap();
    EXPECT_TRUE(w.viewer().locked());
    EXPECT_TRUE(w.heard.empty());
    // Eight seconds of movie from 0.5 s, then half a second to black.
    w.ui.run(2.6);
    EXPECT_TRUE(w.heard.empty());
    w.ui.run(0.4);
    EXPECT_EQ(w.heard, std::vector<std::string>{"closed"});
}

TEST(MovieComponent, PortraitScalesToCoverAndPansOverIdleZeroLandscapeFitsTheWidth) {
    {
        MovieWindow w(650, 1024);
        w.play();
        w.ui.run(0.5);
        const auto& movie = w.viewer().movie();
        ASSERT_TRUE(movie);
        // The larger ratio wins so that no side stays uncovered: max(1, 1024/1022) is about 1.002.
        // The picture is then about 1024 wide in a 650 window, which leaves roughly 374 pixels to
        // pan over.
        const double scale = std::max(650 / 650.0, 1024 / 1022.0);
        EXPECT_DOUBLE_EQ(movie->scaleX(), scale);
        EXPECT_EQ(w.viewer().movieOffset(), static_cast<int>(1022 * scale - 650));
        const int length = movie->getSequenceLength("Idle_0");
        EXPECT_GE(length, 2 * 240 - 2);
        // The overhang is spread evenly over the frames of Idle_0. With about 374 pixels and at
        // least 478 frames, a step is at most about 0.78 pixels.
        EXPECT_DOUBLE_EQ(w.viewer().panStep(), static_cast<double>(w.viewer().movieOffset()) / length);
        const double x0 = movie->x();
        w.ui.tick(10);
        EXPECT_NEAR(movie->x(), x0 - 10 * w.viewer().panStep(), 1e-6);
        w.ui.run(7.9);
        // At x = -movieOffset the picture's right edge meets the window's. The pan has to come
        // within two steps of that point without passing it, or a bare strip would show.
        EXPECT_GT(movie->x(), -w.viewer().movieOffset());
        EXPECT_LT(movie->x(), -w.viewer().movieOffset() + 2 * w.viewer().panStep() + 1e-9);
    }
    {
        MovieWindow w(1024, 650);
        w.play();
        w.ui.run(0.5);
        const auto& movie = w.viewer().movie();
        ASSERT_TRUE(movie);
        EXPECT_DOUBLE_EQ(movie->scaleX(), 1024 / 1022.0);
        // The height is centred from the unscaled 1022: floor((650 - 1022) / 2) = -186, so the top
        // and bottom are cut about equally.
        EXPECT_EQ(movie->y(), std::floor((650 - 1022) / 2.0));
        w.ui.tick(30);
        EXPECT_EQ(movie->x(), 0);
    }
}

TEST(MovieComponent, WithoutAnIdleZeroSequencePortraitDoesNotPan) {
    MovieWindow w(650, 1024);
    // The window finds a bundle by name: the config under the name with "_config" added, the
    // texture under the bare name. This movie has frames but no Idle_0, so there is no length to
    // divide the pan by and the step must be 0.
    w.ui.loader.core().addObject("plain_movie_config",
                                 Value::parseJson(test::libraryJson(R"({"id":"plain_movie","layers":[{"name":"a","keyframes":[
                                     {"index":0,"duration":60,"ref":"dot"}]}]})")));
    w.ui.loader.core().addTexture("plain_movie", Texture::withSize(16, 8));
    w.show(Value::array({"plain_movie", true}));
    w.ui.run(0.6);
    ASSERT_TRUE(w.viewer().movie());
    EXPECT_EQ(w.viewer().panStep(), 0);
    w.ui.tick(20);
    EXPECT_EQ(w.viewer().movie()->x(), 0);
}

// A movie the window cannot play still ends through black and lets the waiting scenario go on.
TEST(MovieComponent, AMissingBundleOrMovieOrABadParameterClosesTheWindowAndSaysSo) {
    MovieWindow w;
    // Config and texture both exist under odd_bundle, but the movie inside has the id "clip", so
    // the lookup of "odd_bundle" fails later than it does for a bundle that is absent.
    w.ui.loader.core().addObject("odd_bundle_config", Value::parseJson(test::libraryJson(R"({"id":"clip","layers":[]})")));
    w.ui.loader.core().addTexture("odd_bundle", Texture::withSize(16, 8));
    // In order: no bundle, a bundle without the movie, a string in place of the array, a number in
    // place of the name, and an array without the flag. One window serves all five, so a failed
    // showing must also leave it fit for the next.
    const std::vector<Value> cases = {Value::array({"no_such_movie", true}), Value::array({"odd_bundle", true}),
                                      Value("movie_chapter_1"), Value::array({1, true}), Value::array({"movie_chapter_1"})};
    for (const Value& params : cases) {
        w.heard.clear();
        w.show(params);
        w.ui.run(0.4);
        EXPECT_TRUE(w.heard.empty()) << params.toJson();
        EXPECT_GT(w.viewer().cover()->alpha(), 0.5);
        w.ui.run(0.2);
        EXPECT_EQ(w.heard, std::vector<std::string>{"closed"}) << params.toJson();
    }
    EXPECT_TRUE(w.ui.logs.contains("animation config no_such_movie_config null"));
    EXPECT_TRUE(w.ui.logs.contains("No such id 'odd_bundle'"));
    EXPECT_TRUE(w.ui.logs.contains("not [ident, skippable]"));
}

} // namespace
} // namespace wsp
