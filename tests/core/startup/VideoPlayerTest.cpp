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
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::uint64_t clockMs = 1000;
    int completes = 0;
    std::unique_ptr<VideoPlayer> player;

    Player(const std::filesystem::path& folder, const std::string& path) {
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
    ASSERT_EQ(test::writeTestVideo(tmp.path() / "video/start_movie.mp4", {"mp4", "mpeg4", 64, 48, 10, 0},
                                   {{230, 30, 30}, {30, 200, 30}, {30, 30, 230}}),
              "");
    Player p(tmp.path(), "video/start_movie.mp4");
    ASSERT_TRUE(p.backend);
    p.player->play();
    ASSERT_TRUE(testing::drainUntil(p.queue, [&] { return p.player->picture() != nullptr; }));
    EXPECT_DOUBLE_EQ(p.player->picture()->height(), 650);
    EXPECT_NEAR(p.player->picture()->x(), (1024 - 650.0 * 64 / 48) / 2, 1e-9);
    EXPECT_EQ(p.player->picture()->parent(), p.layer.get());
    p.clockMs += 1000;
    ASSERT_TRUE(testing::drainUntil(p.queue, [&] { return p.completes > 0; }));
    p.queue.drain();
    EXPECT_EQ(p.completes, 1);
    p.player->dispose();
    EXPECT_EQ(p.layer->numChildren(), 0);
}

TEST(VideoPlayer, AMovieThatCannotPlayCompletesWithoutAPicture) {
    testing::TempFolder tmp;
    Player p(tmp.path(), "video/start_movie.mp4");
    p.player->play();
    EXPECT_EQ(p.completes, 0) << "the news comes through the queue, not inside play()";
    ASSERT_TRUE(testing::drainUntil(p.queue, [&] { return p.completes > 0; }));
    EXPECT_EQ(p.player->picture(), nullptr);
    EXPECT_EQ(p.layer->numChildren(), 0);
}

} // namespace
} // namespace wsp
