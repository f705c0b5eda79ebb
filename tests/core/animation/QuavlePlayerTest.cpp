/*
 * Checks the player that drives a movie from scheduler ticks, and the pools and factory that
 * supply such players. The fixture puts each player on a stage, because a player without a parent
 * does not advance, and counts its completion events. A tick reaches the player through the
 * scheduler, and every second one moves the movie by a frame. Stopping, reaching the end and being
 * reset can each raise a completion, so the exact counts are part of the expected behaviour.
 */
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "core/animation/PoolsGuiAnimations.h"
#include "core/animation/QuavlePlayer.h"
#include "core/animation/QuavlePlayerEvent.h"
#include "core/utils/RavariUtils.h"
#include "platform/display/Stage.h"
#include "core/support/LogCapture.h"

namespace wsp {
namespace {

using test::AnimationFixture;
using test::kHero;
using test::libraryJson;

class QuavlePlayerTest : public ::testing::Test {
protected:
    std::shared_ptr<QuavlePlayer> makePlayer(bool keepWhenRemoved = true, IQuavlePlayerPool* pool = nullptr) {
        auto player = std::make_shared<QuavlePlayer>(fixture.scheduler, library->createMovie("hero"), keepWhenRemoved, pool);
        player->addEventListener(QuavlePlayerEvent::PLAY_COMPLETE, [this](const Event&) { ++completes; });
        stage->addChild(player);
        return player;
    }
    // The movie frame after each of n ticks.
    std::vector<int> frames(const QuavlePlayer& player, int ticks) {
        std::vector<int> seen;
        for (int i = 0; i < ticks; ++i) {
            fixture.tick();
            seen.push_back(player.movie()->frame());
        }
        return seen;
    }

    // The order of these members matters: the library is built with the fixture, so it must come
    // after it, and it is destroyed before it.
    AnimationFixture fixture;
    std::unique_ptr<LibraryAssetManager> library = fixture.library(libraryJson(kHero));
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    int completes = 0;
};

// The first tick after play already moves the movie, then every second one does, so five ticks
// give 1, 1, 2, 2, 3.
TEST_F(QuavlePlayerTest, AdvancesTheMovieOnEverySecondTick) {
    auto player = makePlayer();
    fixture.tick(4);
    EXPECT_EQ(player->movie()->frame(), 0); // idle until played
    player->play(true);
    EXPECT_EQ(frames(*player, 5), std::vector<int>({1, 1, 2, 2, 3}));
    player->removeFromParent();
    fixture.tick(4);
    EXPECT_EQ(player->movie()->frame(), 3); // no parent: no advance
}

// Five frames of two ticks each make a loop of 10 ticks, so 22 ticks cover two loops and the first
// step of a third. Frame 5, where "jump" starts, must not show up, and looping raises no
// completion.
TEST_F(QuavlePlayerTest, LoopedSequenceNeverShowsTheNextOne) {
    auto player = makePlayer();
    player->playAnimation("idle", true);
    const std::vector<int> seen = frames(*player, 22);
    EXPECT_EQ(seen, std::vector<int>({1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 1, 1}));
    EXPECT_EQ(completes, 0);
}

// Forty ticks are 20 advances, more than the ten-frame movie needs. The whole timeline rests on
// frame 8, like "jump", because the end marker on frame 9 is not shown.
TEST_F(QuavlePlayerTest, EndingsOfSequencesAndOfTheWholeTimeline) {
    struct Case {
        const char* label; // none: the whole timeline
        bool loop;
        int lastFrame;
        int completes;
    };
    const Case cases[] = {{"jump", false, 8, 1}, {nullptr, false, 8, 1}, {"idle", false, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label ? c.label : "timeline");
        completes = 0;
        auto player = makePlayer();
        if (c.label) {
            player->playAnimation(c.label, c.loop);
        } else {
            player->play(c.loop);
        }
        fixture.tick(40);
        EXPECT_EQ(player->movie()->frame(), c.lastFrame);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(completes, c.completes);
        player->removeFromParent();
    }
}

TEST_F(QuavlePlayerTest, LoopedTimelineShowsAllButTheLastFrame) {
    auto player = makePlayer();
    player->play(true);
    std::vector<int> seen = frames(*player, 40);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 9), 0);
    EXPECT_GT(std::count(seen.begin(), seen.end(), 0), 0);
    EXPECT_GT(std::count(seen.begin(), seen.end(), 8), 0);
}

// A stop completes the looped sequence but does not forget it. The later play call therefore ends
// on frame 4, the end of "idle", rather than on frame 8.
TEST_F(QuavlePlayerTest, PlayKeepsTheTrackedSequence) {
    auto player = makePlayer();
    player->playAnimation("idle", true);
    fixture.tick(3);
    player->stop();
    EXPECT_EQ(completes, 1);
    player->play(false);
    fixture.tick(20);
    EXPECT_EQ(player->movie()->frame(), 4);
    EXPECT_EQ(completes, 2);
}

TEST_F(QuavlePlayerTest, RemovedAtTheEndWhenAsked) {
    auto player = makePlayer();
    player->playAnimation("jump", false, true);
    fixture.tick(20);
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_EQ(completes, 1);
}

// This player is built without the keep flag and with a pool, so ending with removal sets off more
// than the single completion of the test above. The x of 40 is overwritten on the way.
TEST_F(QuavlePlayerTest, APooledPlayerEndingWithRemovalCompletesThreeTimes) {
    PoolsGuiAnimations pools(fixture.scheduler);
    auto player = makePlayer(false, &pools);
    player->setName("hero");
    player->setX(40);
    player->playAnimation("jump", false, true);
    fixture.tick(20);
    EXPECT_EQ(completes, 3); // the stop, the removal from the stage, the pool's reset
    EXPECT_EQ(player->x(), -1);
    EXPECT_EQ(player->movie()->frame(), 0);
}

TEST_F(QuavlePlayerTest, APlayerWithoutTheFlagResetsWhenItsAncestorLeavesTheStage) {
    auto holder = std::make_shared<Sprite>();
    stage->addChild(holder);
    auto player = makePlayer(false);
    holder->addChild(player);
    // Scale and playback are set after the move into the holder, so the reset seen below can only
    // come from the holder leaving the stage.
    player->setScale(3);
    player->play(true);
    holder->removeFromParent();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->scaleX(), 1);
}

// Length is in ticks here, unlike the movie's own count in frames: 8 equals (5 - 1) * 2 for the
// five frames of "idle", and the one-frame end marker gives 0 in the same way. Duration is in
// seconds and counts all five frames at 30 per second.
TEST_F(QuavlePlayerTest, SequenceTimingAndLookups) {
    auto player = makePlayer();
    EXPECT_EQ(player->getSequenceLength("idle"), 8);
    EXPECT_NEAR(player->getSequenceDuration("idle"), 5.0 / 30, 1e-12);
    EXPECT_EQ(player->getSequenceLength("nothing"), 0);
    EXPECT_EQ(player->getSequenceDuration("nothing"), 0);
    EXPECT_EQ(player->getSequenceLength(MovieMold::LAST_FRAME), 0);
    EXPECT_TRUE(player->hasAnimation("jump"));
    // Comparing addresses shows that the player hands out the movie's own list, not a copy.
    EXPECT_EQ(&player->getKeyFrameLabels(), &player->movie()->keyFramesList());
    player->gotoAndStop(MovieMold::LAST_FRAME);
    EXPECT_EQ(player->movie()->frame(), 9);
    // gotoAndStop raises a completion even though nothing was playing.
    EXPECT_EQ(completes, 1);
}

TEST_F(QuavlePlayerTest, UnknownSequenceIsLoggedAndPlaysOn) {
    test::LogCapture logs;
    auto player = makePlayer();
    player->movie()->goTo(2);
    // With no such sequence the player tracks none and runs the timeline from where it stands, so
    // one tick goes from frame 2 to 3.
    player->playAnimation("fly", false);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0], "[QuavlePlayer] no animation fly hero");
    EXPECT_FALSE(player->sequence().has_value());
    fixture.tick(1);
    EXPECT_EQ(player->movie()->frame(), 3);
}

TEST_F(QuavlePlayerTest, AListenerMayStartThePlayerAgain) {
    auto player = makePlayer();
    int restarts = 0;
    // The player is captured by reference; a copied shared pointer would be held by the player's
    // own listener and keep it alive. The counter restarts playback on the first completion only.
    player->addEventListener(QuavlePlayerEvent::PLAY_COMPLETE, [&](const Event&) {
        if (restarts++ == 0) player->playAnimation("idle", true);
    });
    player->playAnimation("jump", false);
    fixture.tick(20);
    EXPECT_TRUE(player->isPlaying());
    // A frame of 4 or less lies within "idle", so the restart was not undone by the ending that
    // triggered it.
    EXPECT_LE(player->movie()->frame(), 4);
}

// Follows players out of the pool and back. Taking one from an empty list creates it on demand,
// but a name that is not known throws.
TEST(PoolsGuiAnimations, HandsOutPlayersMadeByTheFactory) {
    AnimationFixture fixture;
    auto library = fixture.library(libraryJson(kHero));
    PoolsGuiAnimations pools(fixture.scheduler);
    int called = 0;
    pools.init(library.get(), Value::parseJson(R"({"additionalGuiAnimations":["hero","other"]})"), [&] { ++called; }, nullptr);
    EXPECT_EQ(called, 1);
    ASSERT_EQ(pools.pools().at("hero").size(), 1u); // only the first name is made ahead
    EXPECT_EQ(pools.waitingNames(), std::vector<std::string>({"other"}));

    auto first = pools.animationFromPOOL("hero");
    EXPECT_TRUE(pools.pools().at("hero").empty());
    auto second = pools.animationFromPOOL("hero"); // an empty list makes a new one and stays empty
    EXPECT_NE(first, second);
    EXPECT_TRUE(pools.pools().at("hero").empty());
    EXPECT_EQ(second->name(), "hero");

    // Factory players keep their state when they leave the stage.
    auto stage = std::make_shared<Stage>();
    stage->addChild(second);
    second->setX(5);
    second->play(true);
    second->removeFromParent();
    EXPECT_EQ(second->x(), 5);

    // The pooled player is given a parent on purpose: disposing must detach it as well as empty
    // the list, while the "hero" entry itself remains.
    pools.animationToPOOL("hero", first);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(first);
    pools.disposeAnimationsForGameScene();
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(pools.pools().at("hero").empty());
    EXPECT_THROW(pools.animationFromPOOL("missing"), std::runtime_error);
}

TEST(RavariUtils, FactoryPlayersPlayTheNamedMovie) {
    AnimationFixture fixture;
    auto library = fixture.library(libraryJson(kHero));
    auto player = RavariUtils::createQuavleAnimation("hero", *library, fixture.scheduler);
    EXPECT_EQ(player->movie()->name(), "hero");
    EXPECT_EQ(player->getChildAt(0), player->movie().get());
}

} // namespace
} // namespace wsp
