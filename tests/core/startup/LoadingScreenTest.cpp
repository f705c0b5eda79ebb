/*
 * Drives a loading screen frame by frame without a window, covering the start movie, the progress
 * texts and the rotating tips. A helper builds the screen with a fake video player, a scripted
 * random source and callbacks that write down each step, and its tick() advances the scheduler
 * that fades and delays run on. The movie tests go through init, the Play button, presses and the
 * end of the movie in that order, and then compare the recorded steps. The tips follow the stage's
 * enterFrame events, so their test dispatches those instead of ticking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/progress/ImageExternalProgressViewer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"

namespace wsp {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes into the same list that receives the movie's path, so path, "play" and "dispose" can be
// checked as one sequence. It never ends by itself: a test calls done to finish the movie.
class FakeVideo : public IVideoPlayer {
public:
    FakeVideo(std::vector<std::string>& journal, std::function<void()> done) : journal(journal), done(std::move(done)) {}
    void play() override { journal.push_back("play"); }
    void dispose() override { journal.push_back("dispose"); }
    std::vector<std::string>& journal;
    std::function<void()> done;
};

// A loading screen over a headless stage, with size-only pictures, the texts and three tips.
struct Screen {
    Scheduler scheduler;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    std::vector<std::string> steps;
    std::vector<std::string> video;
    // Not owned: the viewer holds the player, so this is null until Play is pressed and must not
    // be used once the viewer has let the player go.
    FakeVideo* player = nullptr;
    int movieCompletes = 0;
    std::vector<std::size_t> picks;
    std::shared_ptr<ImageExternalProgressViewer> screen;

    explicit Screen(bool watched, bool withPlayer = true) {
        ImageExternalProgressViewer::Resources r;
        r.background = Texture::withSize(720, 1280);
        r.tipPanel = Texture::withSize(400, 80);
        r.barBackground = Texture::withSize(300, 24);
        r.barFiller = Texture::withSize(300, 24);
        r.button = Texture::withSize(200, 80);
        r.buttonPressed = Texture::withSize(200, 80);
        r.texts = Value::parseJson(R"({"play_button": {"en_US": "PLAY"}, "start_video_skippable": {"en_US": "Tap again to skip"},
            "loading_assets": {"en_US": "Loading the game"}, "loading_expansion_pack": {"en_US": "Downloading files"},
            "loading_map": {"en_US": "Loading the map"}})");
        r.tips = Value::parseJson(R"({"phrases": [{"en_US": "tip zero"}, {"en_US": "tip one"}, {"en_US": "tip two"}]})");
        r.movieWatched = watched;
        r.movieComplete = [this] { ++movieCompletes; };
        r.loadingStep = [this](const std::string& step) { steps.push_back(step); };
        ImageExternalProgressViewer::Services s;
        s.scheduler = &scheduler;
        // Takes the scripted picks from the front and falls back to 0 when none are left; the
        // remainder keeps the result below n. With picks {2, 1} and three tips, the third tip
        // comes first and the second one next.
        s.random = [this](std::size_t n) {
            const std::size_t pick = picks.empty() ? 0 : picks.front();
            if (!picks.empty()) picks.erase(picks.begin());
            return pick % n;
        };
        // Without a player the service stays empty, which is how a test gets a movie that cannot
        // start.
        if (withPlayer) {
            s.videoPlayer = [this](const std::string& path, std::function<void()> done) -> std::unique_ptr<IVideoPlayer> {
                video.push_back(path);
                auto made = std::make_unique<FakeVideo>(video, std::move(done));
                player = made.get();
                return made;
            };
        }
        screen = std::make_shared<ImageExternalProgressViewer>(*stage, std::move(r), std::move(s));
        stage->addChild(screen);
    }
    // Disposes of the screen while the scheduler and the stage it was given still exist.
    ~Screen() { screen->dispose(); }
    void tick(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, since a product just below a whole number
        // would otherwise lose one. For example, 0.6 s is 36 frames and 0.35 s is 21.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scheduler.advanceTime(kFrame);
    }
};

TEST(LoadingScreen, ALaterRunEndsTheMoviePhaseAtOnce) {
    Screen s(true);
    s.screen->init();
    EXPECT_EQ(s.movieCompletes, 1);
    EXPECT_TRUE(s.screen->moviePhaseEnded());
    EXPECT_FALSE(s.screen->playButtonShown());
    EXPECT_TRUE(s.steps.empty());
}

// Play, then one press shows the hint and a second within its time skips; the movie phase ends
// 1.1 s after the movie completes, the player gone at 0.3 s.
TEST(LoadingScreen, TheFirstRunPlaysTheMovieAndTwoPressesSkipIt) {
    Screen s(false);
    s.screen->init();
    EXPECT_EQ(s.steps, std::vector<std::string>{"playButton"});
    EXPECT_TRUE(s.screen->playButtonShown());
    s.screen->press();
    EXPECT_DOUBLE_EQ(s.screen->skipHintAlpha(), 0) << "presses before the movie count for nothing";
    s.screen->pressPlay();
    // The second press on Play must change nothing: one "startVideo" step and one path are
    // expected below.
    s.screen->pressPlay();
    EXPECT_EQ(s.steps, (std::vector<std::string>{"playButton", "startVideo"}));
    EXPECT_EQ(s.video, std::vector<std::string>{"video/start_movie.mp4"});
    // The player is created on the press, but play() comes only during this wait, in which the
    // background fades out.
    s.tick(0.6);
    EXPECT_DOUBLE_EQ(s.screen->backgroundAlpha(), 0);
    EXPECT_EQ(s.video.back(), "play");
    EXPECT_FALSE(s.screen->playButtonShown());

    s.screen->press();
    s.tick(0.6);
    EXPECT_DOUBLE_EQ(s.screen->skipHintAlpha(), 1);
    s.screen->press();
    EXPECT_EQ(s.steps.back(), "skipVideo");
    // Counted from the skip, the ticks end at 0.35 s, 1.15 s and 1.25 s. Each lies just past one
    // event: the player's disposal at 0.3 s, the end of the movie phase at 1.1 s and the end of
    // the fade at 1.2 s.
    s.tick(0.35);
    EXPECT_EQ(s.video.back(), "dispose");
    EXPECT_EQ(s.movieCompletes, 0);
    s.tick(0.8);
    EXPECT_EQ(s.steps.back(), "completeVideo");
    EXPECT_EQ(s.movieCompletes, 1);
    s.tick(0.1);
    EXPECT_DOUBLE_EQ(s.screen->backgroundAlpha(), 1) << "faded back in from 0.7 s to 1.2 s";
    s.screen->press();
    s.tick(0.6);
    EXPECT_DOUBLE_EQ(s.screen->skipHintAlpha(), 0) << "presses after the movie do nothing";
}

TEST(LoadingScreen, APressAfterTheHintHasFadedOnlyShowsItAgain) {
    Screen s(false);
    s.screen->init();
    s.screen->pressPlay();
    s.tick(0.6);
    s.screen->press();
    // Long enough for the hint to appear, hold and fade out, so the next press counts as a first
    // one again.
    s.tick(5.6);
    EXPECT_DOUBLE_EQ(s.screen->skipHintAlpha(), 0);
    s.screen->press();
    EXPECT_NE(s.steps.back(), "skipVideo");
    s.tick(0.6);
    EXPECT_DOUBLE_EQ(s.screen->skipHintAlpha(), 1);
    // The movie ends by itself.
    s.player->done();
    s.tick(1.2);
    EXPECT_EQ(s.steps.back(), "completeVideo");
    EXPECT_EQ(s.movieCompletes, 1);
}

TEST(LoadingScreen, AMovieThatCannotStartCompletesOnTheNextFrame) {
    Screen s(false, false);
    s.screen->init();
    s.screen->pressPlay();
    s.tick(0.6);
    s.tick(1.2);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"playButton", "startVideo", "completeVideo"}));
    EXPECT_EQ(s.movieCompletes, 1);
}

struct TitleCase {
    const char* process;
    double progress;
    const char* additional;
    const char* title;
    const char* percent;
};

TEST(LoadingScreen, TitleAndPercentageFollowTheNamedProcess) {
    // The rows share one screen and build on each other. An unknown process leaves the title and
    // the 75% of the row before it, while the bar still moves to 0.9. The update process changes
    // the percentage but keeps the title and ignores its additional text. Percentages are cut, not
    // rounded: 0.356 shows as 35%.
    const std::vector<TitleCase> cases = {
        {"loading_expansion_pack", 0.356, " (3 / 10)", "Downloading files (3 / 10)", "35%"},
        {"loading_assets", 0.5, "", "Loading the game", "50%"},
        {"expansion_pack_update_progress", 0.75, "x", "Loading the game", "75%"},
        {"something_else", 0.9, "y", "Loading the game", "75%"},
        {"loading_map", 1, "", "Loading the map", "100%"},
    };
    Screen s(true);
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.process);
        s.screen->setProgress(c.progress, std::string(c.process), c.additional);
        EXPECT_EQ(s.screen->titleText(), c.title);
        EXPECT_EQ(s.screen->percentText(), c.percent);
        EXPECT_DOUBLE_EQ(s.screen->barProgress(), c.progress);
    }
}

// A tip fades in over 100 frames, holds, fades out from its 500th and is replaced on its 600th.
TEST(LoadingScreen, TipsRotateEverySixHundredFrames) {
    Screen s(true);
    s.picks = {2, 1};
    struct Expect {
        int frame;
        double alpha;
        const char* tip;
    };
    // Alpha starts at 0 on frame 1 and gains 0.01 a frame, reaching 0.99 on frame 100. On the way
    // out it is 0.98 on frame 503 and, 97 frames later, 0.01 on frame 600. Frame 601 shows the
    // second pick, again from 0.
    const std::vector<Expect> expected = {{1, 0.0, "tip two"},   {2, 0.01, "tip two"},  {100, 0.99, "tip two"},
                                          {101, 0.99, "tip two"}, {501, 0.99, "tip two"}, {503, 0.98, "tip two"},
                                          {600, 0.01, "tip two"}, {601, 0.0, "tip one"}, {602, 0.01, "tip one"}};
    int frame = 0;
    for (const Expect& e : expected) {
        // The frame count carries over from row to row, so the rows must be in ascending order.
        while (frame < e.frame) {
            s.stage->dispatchEventWith("enterFrame");
            ++frame;
        }
        SCOPED_TRACE(e.frame);
        // Compared with a tolerance because 0.01 has no exact binary form and repeated steps
        // gather rounding errors.
        EXPECT_NEAR(s.screen->tipAlpha(), e.alpha, 1e-9);
        EXPECT_EQ(s.screen->tipText(), e.tip);
    }
}

} // namespace
} // namespace wsp
