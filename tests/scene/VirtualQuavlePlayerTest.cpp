/*
 * Checks views that play the sequences of a player which several of them may share. A view keeps
 * its own frame, moved by the scheduler at two ticks a frame, while the player itself stays
 * stopped and off the stage. The tests take a player from the fixture's pools, wrap it with
 * create, start it with playAnimation or play, and step time with tick. A counter has to be
 * attached before the sequence ends, since it sees only later events. Frame numbers count over the
 * whole movie, so a sequence starts where those listed before it end.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/animation/Movie.h"
#include "core/animation/QuavlePlayer.h"
#include "platform/display/Painter.h"
#include "platform/render/RenderBackendFactory.h"
#include "scene/SceneFixture.h"
#include "scene/VirtualQuavlePlayer.h"

namespace wsp {
namespace {

using test::SceneFixture;

// The listener holds a pointer to this counter, so a counter must stay where it is and live as
// long as the view can still send the event.
struct Counter {
    explicit Counter(VirtualQuavlePlayer& view) {
        view.addEventListener(VirtualQuavlePlayer::PLAY_COMPLETE, [this](const Event&) { ++count; });
    }
    int count = 0;
};

// Ticks until "playComplete", or -1 when it does not come within the limit.
int ticksToComplete(SceneFixture& f, Counter& counter, int limit = 100) {
    // Ticks count from 1, so the result is the number of ticks the event took. A counter already
    // above 0 would give 1, so it has to be fresh.
    for (int t = 1; t <= limit; ++t) {
        f.tick();
        if (counter.count > 0) return t;
    }
    return -1;
}

TEST(VirtualQuavlePlayer, ANonLoopedSequenceCompletesAfterTwoTicksPerFrame) {
    // color1: Idle_1 has 4 frames (1..4), Land 3 (5..7), Rope_Idle_2 2 (8..9).
    struct Case {
        const char* sequence;
        int frames;
        int firstFrame;
        bool halfStep;
    } cases[] = {{"Idle_1", 4, 1, false}, {"Land", 3, 5, false}, {"Rope_Idle_2", 2, 8, false},
                 {"Idle_1", 4, 1, true},  {"Land", 3, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sequence) + (c.halfStep ? " half step set" : ""));
        SceneFixture f;
        auto view = VirtualQuavlePlayer::create(f.scheduler, f.pools.animationFromPOOL("color1"));
        Counter done(*view);
        if (c.halfStep) {
            // One tick of another sequence leaves the half-step flag set; the rhythm runs on.
            view->playAnimation("Cross", true);
            f.tick();
            ASSERT_TRUE(view->halfStep());
        }
        // A new sequence resets the frame but not the half-step flag, so with the flag set the
        // first frame lasts one tick instead of two: Idle_1 then needs 2 x 4 - 1 = 7 ticks and
        // Land 5.
        view->playAnimation(c.sequence, false);
        EXPECT_EQ(view->currentAnimationFrame(), c.firstFrame);
        EXPECT_EQ(ticksToComplete(f, done), 2 * c.frames - (c.halfStep ? 1 : 0));
        // It stays on the first frame after the sequence, which is the next sequence's first.
        EXPECT_EQ(view->currentAnimationFrame(), c.firstFrame + c.frames);
        EXPECT_FALSE(view->isPlaying());
        f.tick(6);
        EXPECT_EQ(done.count, 1);
    }
}

TEST(VirtualQuavlePlayer, ALoopedSequenceShowsEachFrameForTwoTicksAndNeverCompletes) {
    SceneFixture f;
    auto view = VirtualQuavlePlayer::create(f.scheduler, f.pools.animationFromPOOL("color1"));
    Counter done(*view);
    view->playAnimation("Idle_1", true);
    std::vector<int> frames;
    for (int i = 0; i < 16; ++i) {
        f.tick();
        frames.push_back(view->currentAnimationFrame());
    }
    // The frame moves on even ticks: tick 2 gives frame 2, tick 4 gives 3, tick 6 gives 4, and
    // tick 8 goes back to 1. That is why the first 1 stands alone in the list.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2, 3, 3, 4, 4, 1}));
    EXPECT_EQ(done.count, 0);
}

TEST(VirtualQuavlePlayer, TheWholeTimelineEndsBeforeTheEndMarkerFrame) {
    SceneFixture f;
    auto player = f.pools.animationFromPOOL("color31"); // Rest 1, Idle 3, the end marker's still: 5 frames
    // allLabels has one entry a frame, not one a label, so its size is the frame count.
    ASSERT_EQ(player->movie()->allLabels().size(), 5u);
    auto looped = VirtualQuavlePlayer::create(f.scheduler, player);
    auto once = VirtualQuavlePlayer::create(f.scheduler, player);
    Counter done(*once);
    looped->play(true);
    once->play(false);
    int maxLooped = 0;
    // Four playable frames take 8 ticks, so 40 ticks hold five loops and leave ample time for the
    // single run to end.
    for (int i = 0; i < 40; ++i) {
        f.tick();
        maxLooped = std::max(maxLooped, looped->currentAnimationFrame());
    }
    EXPECT_EQ(maxLooped, 3); // frames 0 .. count - 2
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(once->currentAnimationFrame(), 4);
}

TEST(VirtualQuavlePlayer, AMissingLabelOrPlayerChangesNothing) {
    SceneFixture f;
    auto view = VirtualQuavlePlayer::create(f.scheduler, f.pools.animationFromPOOL("color1"));
    view->playAnimation("Land", true);
    f.tick(3);
    // Land starts at 5 and moves on tick 2, so this is 6; a restart by the unknown label would
    // show as 5.
    const int frame = view->currentAnimationFrame();
    view->playAnimation("NoSuchSequence", false);
    EXPECT_EQ(view->playingAnimation(), "Land");
    EXPECT_EQ(view->currentAnimationFrame(), frame);

    auto empty = VirtualQuavlePlayer::create(f.scheduler);
    Counter done(*empty);
    empty->playAnimation("Land", false);
    empty->play(false);
    f.tick(20);
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(done.count, 0);
}

TEST(VirtualQuavlePlayer, RemoveAtEndGoesBackToTheReturnList) {
    SceneFixture f;
    VirtualQuavlePlayer::ReturnList free;
    // The view is given the list's address, so the list has to live for as long as the view may
    // still end a sequence.
    auto view = VirtualQuavlePlayer::create(f.scheduler, f.pools.animationFromPOOL("color1"), &free);
    f.board->addChild(view);
    bool parentAtComplete = false;
    view->addEventListener(VirtualQuavlePlayer::PLAY_COMPLETE, [&](const Event&) { parentAtComplete = view->parent() != nullptr; });
    view->playAnimation("Land", false, false, true);
    // Land takes 2 x 3 = 6 ticks. The event goes out while the view still has its parent; after
    // that the view is removed, loses its player and joins the list.
    f.tick(6);
    EXPECT_TRUE(parentAtComplete);
    EXPECT_EQ(view->parent(), nullptr);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(free.back(), view);
    EXPECT_EQ(view->animation(), nullptr);
    // Given a player again, it plays again.
    view->setAnimation(f.pools.animationFromPOOL("color1")).playAnimation("Idle_1", false);
    f.tick();
    EXPECT_TRUE(view->isPlaying());
}

TEST(VirtualQuavlePlayer, BoundsAreOneByOneAnywhereAndTouchesPassThrough) {
    SceneFixture f;
    auto view = VirtualQuavlePlayer::create(f.scheduler, f.pools.animationFromPOOL("color1"));
    f.board->addChild(view);
    f.board->setPosition(300, 200);
    view->setPosition(140, 70);
    view->setScale(3);
    EXPECT_EQ(view->getBounds(f.stage.get()), (Rectangle{0, 0, 1, 1}));
    EXPECT_EQ(view->getBounds(view.get()), (Rectangle{0, 0, 1, 1}));
    EXPECT_EQ(view->width(), 1);
    EXPECT_EQ(view->hitTest(Point{0, 0}), nullptr);
    // 300 + 140 + 1 and 200 + 70 + 1: a point one pixel from where the view's origin lies on the
    // stage.
    EXPECT_NE(f.stage->hitTest(Point{441, 271}), static_cast<DisplayObject*>(view.get()));
}

TEST(VirtualQuavlePlayer, ReadsThePlayersTransformButDrawsWithItsOwn) {
    SceneFixture f;
    auto player = f.pools.animationFromPOOL("color1");
    player->setRotation(0.5);
    player->setAlpha(0.25);
    auto view = VirtualQuavlePlayer::create(f.scheduler, player);
    view->setRotation(1.0);
    EXPECT_DOUBLE_EQ(view->rotation(), 0.5);
    EXPECT_DOUBLE_EQ(view->alpha(), 0.25);
    // The view's own getters read the player; the cast to the base class reaches the values set on
    // the view itself.
    EXPECT_DOUBLE_EQ(static_cast<DisplayObject&>(*view).rotation(), 1.0);
    EXPECT_DOUBLE_EQ(static_cast<DisplayObject&>(*view).alpha(), 1.0);
    view->setAnimation(nullptr);
    EXPECT_DOUBLE_EQ(view->rotation(), 0);
    EXPECT_DOUBLE_EQ(view->scaleX(), 1);
}

// Two views of one shared player on different frames each draw their own frame in one display
// frame: the dot of frame 1 sits 10 px right of the sequence start, that of frame 5 50 px.
TEST(VirtualQuavlePlayer, TwoViewsOfOnePlayerShowTwoFramesAtOnce) {
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, 200, 60, "views", &error);
    ASSERT_TRUE(backend) << error;
    PixelImage pixels{256, 160, std::vector<std::uint8_t>(256 * 160 * 4, 0)};
    // Fills the 8 x 8 corner of the atlas, where the library has the dot, with opaque red; the
    // rest stays transparent.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * 256 + static_cast<std::size_t>(x)) * 4;
            pixels.rgba[i] = 255, pixels.rgba[i + 3] = 255;
        }
    }
    SceneFixture f(Texture::fromImage(*backend, pixels));
    auto player = f.pools.animationFromPOOL("color1");
    auto a = VirtualQuavlePlayer::create(f.scheduler, player);
    auto b = VirtualQuavlePlayer::create(f.scheduler, player);
    f.board->addChild(a);
    f.board->addChild(b);
    a->setPosition(10, 10);
    b->setPosition(10, 40);
    a->playAnimation("Idle_1", false); // frame 1: dot at x 10
    b->playAnimation("Land", false);   // frame 5: dot at x 50
    f.stage->setColor(0x000000FF);
    Painter painter(*backend);
    painter.drawFrame(*f.stage);
    const PixelImage shot = backend->readPixels();
    auto red = [&](int x, int y) { return shot.rgba[(static_cast<std::size_t>(y) * shot.width + static_cast<std::size_t>(x)) * 4] > 128; };
    // The dot's origin is its centre (4, 4): view at (10, 10) + frame offset - 4.
    EXPECT_TRUE(red(10 + 10, 10 + 0));
    // If the views shared a frame, both dots would stand at the same x. So each view is checked
    // for its own dot and for the absence of a dot at the other's offset.
    EXPECT_FALSE(red(10 + 50, 10 + 0));
    EXPECT_TRUE(red(10 + 50, 40 + 0));
    EXPECT_FALSE(red(10 + 10, 40 + 0));
    // The shared player stayed stopped and was never put on the stage.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->parent(), nullptr);
}

} // namespace
} // namespace wsp
