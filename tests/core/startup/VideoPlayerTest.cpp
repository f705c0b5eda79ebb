/*
 * Plays small generated movies through a VideoPlayer on a software render backend and checks where
 * the picture lands, when the completion callback runs and what stays on the layer. Player ties
 * the video player to a queue, a stage, a layer and a clock that the test controls. After play()
 * the news arrives through the main thread queue, so a test has to drain it before it can see a
 * picture or a completion. The movie's time passes when a test raises clockMs.
 */
#include <gtest/gtest.h>

#include "core/progress/VideoPlayer.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/testsupport/Drain.h"
#include "platform/video/TestVideo.h"

namespace wsp {
namespace {

struct Player {
    MainThreadQueue queue;
    std::unique_ptr<IRenderBackend> backend = createRenderBackend(RenderBackendKind::Software, 64, 40, "video");
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    // Read through a callback that captures this, as the completion counter is, so a Player must
    // stay where it was built.
    std::uint64_t clockMs = 1000;
    int completes = 0;
    // Declared last and therefore destroyed first, while the queue, backend, stage and layer it
    // was given as raw pointers still exist.
    std::unique_ptr<VideoPlayer> player;

    Player(const std::filesystem::path& folder, const std::string& path, double width = 1024, double height = 650)
        : stage(std::make_shared<Stage>(width, height)) {
        stage->addChild(layer);
        VideoPlayer::Services s{&queue, backend.get(), stage.get(), layer.get(), folder, [this] { return clockMs; }};
        player = std::make_unique<VideoPlayer>(s, path, [this] { ++completes; });
    }
};

// The intro movie fills the stage's height on a landscape stage, centred, and completes once
// when its last picture has had its time; disposing takes the picture away.
TEST(VideoPlayer, PlaysScaledToTheStageAndCompletesOnce) {
    testing::TempFolder tmp;
    std::filesystem::create_directories(tmp.path() / "video");
    // writeTestVideo returns an error text, so comparing it with an empty one prints the reason
    // when the movie could not be written.
    ASSERT_EQ(test::writeTestVideo(tmp.path() / "video/start_movie.mp4", {"mp4", "mpeg4", 64, 48, 10, 0},
                                   {{230, 30, 30}, {30, 200, 30}, {30, 30, 230}}),
              "");
    Player p(tmp.path(), "video/start_movie.mp4");
    ASSERT_TRUE(p.backend);
    p.player->play();
    ASSERT_TRUE(testing::drainUntil(p.queue, [&] { return p.player->picture() != nullptr; }));
    // The 64 by 48 movie is scaled by 650 / 48, which makes it 866.67 wide. Of the 157.33 left
    // over, 157 is kept and its half, 78.5, becomes 78.
    EXPECT_DOUBLE_EQ(p.player->picture()->height(), 650);
    EXPECT_EQ(p.player->picture()->x(), 78) << "(1024 - 866.67) cut to 157, halved";
    EXPECT_EQ(p.player->picture()->parent(), p.layer.get());
    // Far enough for the three pictures to run out in one step.
    p.clockMs += 1000;
    ASSERT_TRUE(testing::drainUntil(p.queue, [&] { return p.completes > 0; }));
    // Another drain gives a second completion the chance to arrive, so that the count of 1 means
    // something.
    p.queue.drain();
    EXPECT_EQ(p.completes, 1);
    p.player->dispose();
    EXPECT_EQ(p.layer->numChildren(), 0);
}

// A 16:9 movie fills the height of a landscape stage and the width of a portrait one, and stands
// on whole pixels: the spare room is cut to an integer and halved rounding down.
TEST(VideoPlayer, AWideMovieStandsOnWholePixelsInBothOrientations) {
    testing::TempFolder tmp;
    std::filesystem::create_directories(tmp.path() / "video");
    ASSERT_EQ(test::writeTestVideo(tmp.path() / "video/start_movie.mp4", {"mp4", "mpeg4", 64, 36, 10, 0},
                                   {{230, 30, 30}, {30, 200, 30}}),
              "");
    struct Case {
        double width, height;
        double pictureWidth, pictureHeight, x, y;
    };
    // In landscape the picture is 1155.56 wide, so the spare room is -131.56, cut to -131; half of
    // that is -65.5, which rounds down to -66 and lets both sides overhang. In portrait it is
    // 365.625 high: 658.375 is cut to 658 and gives 329.
    for (const Case& c : {Case{1024, 650, 650.0 * 64 / 36, 650, -66, 0}, Case{650, 1024, 650, 650.0 * 36 / 64, 0, 329}}) {
        Player p(tmp.path(), "video/start_movie.mp4", c.width, c.height);
        ASSERT_TRUE(p.backend);
        p.player->play();
        ASSERT_TRUE(testing::drainUntil(p.queue, [&] { return p.player->picture() != nullptr; }));
        // The size keeps its fraction and is compared with a tolerance; the position is a whole
        // number and has to match exactly.
        EXPECT_NEAR(p.player->picture()->width(), c.pictureWidth, 1e-6) << c.width;
        EXPECT_NEAR(p.player->picture()->height(), c.pictureHeight, 1e-6) << c.width;
        EXPECT_EQ(p.player->picture()->x(), c.x) << c.width;
        EXPECT_EQ(p.player->picture()->y(), c.y) << c.width;
        p.clockMs += 1000;
        ASSERT_TRUE(testing::drainUntil(p.queue, [&] { return p.completes > 0; }));
        p.queue.drain();
        EXPECT_EQ(p.completes, 1) << c.width;
    }
}

TEST(VideoPlayer, AMovieThatCannotPlayCompletesWithoutAPicture) {
    testing::TempFolder tmp;
    // No movie was written to this folder, so playing has to fail. The completion still comes, so
    // whoever waits for the end of the movie is not left waiting.
    Player p(tmp.path(), "video/start_movie.mp4");
    p.player->play();
    EXPECT_EQ(p.completes, 0) << "the news comes through the queue, not inside play()";
    ASSERT_TRUE(testing::drainUntil(p.queue, [&] { return p.completes > 0; }));
    EXPECT_EQ(p.player->picture(), nullptr);
    EXPECT_EQ(p.layer->numChildren(), 0);
}

} // namespace
} // namespace wsp
