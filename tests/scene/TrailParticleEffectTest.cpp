/*
 * Checks the pooled trail emitters on a scheduler stepped by hand in ticks of 1/60 s. The atlas
 * has to be filled and passed to init before the first create. The tests then take emitters with
 * create or createAndAttachToObject, let time pass with run, and read the pool or the emitter's
 * place. An emitter is out for its duration and then for a drain, about 3.5 s in all for a
 * duration of 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Scheduler.h"
#include "platform/display/Sprite.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/particles/ParticlePool.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "scene/TrailParticleEffect.h"

namespace wsp {
namespace {

class TrailParticleEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        atlas = std::make_shared<TextureAtlas>(Texture::withSize(64, 16));
        for (int i = 1; i <= 5; ++i) atlas->addRegion("particle_00" + std::to_string(i), {i * 8.0, 0, 8, 8});
        trails.init(*atlas);
    }
    void run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest tick: 2.52 s is 151.2 ticks and gives
        // 151.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scheduler.advanceTime(1.0 / 60);
    }

    Scheduler scheduler;
    std::shared_ptr<TextureAtlas> atlas;
    TrailParticleEffect trails{scheduler, std::make_shared<ParticlePool>(2000), [] { return 0.5; }};
    Sprite container;
};

TEST_F(TrailParticleEffectTest, TheDescriptionIsReadOnce) {
    const ParticleConfig& config = *trails.config();
    EXPECT_EQ(config.maxParticles, 100);
    EXPECT_DOUBLE_EQ(config.lifespan + config.lifespanVariance, TrailParticleEffect::DRAIN_TIME);
    EXPECT_DOUBLE_EQ(config.radialAcceleration, -220);
    EXPECT_DOUBLE_EQ(config.gravityY, -10);
    // Frames from "particle_003" on.
    EXPECT_EQ(config.frames.size(), 3u);
    EXPECT_EQ(trails.available(), TrailParticleEffect::POOL_SIZE);
}

TEST_F(TrailParticleEffectTest, TheTwentyFirstGetsNoneAndTheLastReturnedIsReused) {
    std::vector<std::shared_ptr<ParticleSystem>> taken;
    for (int i = 0; i < 20; ++i) {
        taken.push_back(trails.create(container, 0, 0, 100, 0, 1.0 + i * 0.01));
        ASSERT_NE(taken.back(), nullptr) << i;
    }
    EXPECT_EQ(trails.create(container, 0, 0, 100, 0, 1), nullptr);
    EXPECT_EQ(container.numChildren(), 20);
    run(1.0);
    EXPECT_EQ(taken[0]->emitterX(), 100);
    // 60 + 151 ticks make 3.517 s. Emitters 0 and 1 are due at 3.5 and 3.51 s, emitter 2 not
    // before 3.52 s.
    run(2.52);
    // Emitters 0 and 1 are back; 1 came back last.
    EXPECT_EQ(trails.available(), 2u);
    EXPECT_EQ(trails.create(container, 0, 0, 10, 10, 1), taken[1]);
}

TEST_F(TrailParticleEffectTest, ADurationOfOneKeepsTheEmitterOutForThreeAndAHalfSeconds) {
    auto emitter = trails.create(container, 0, 0, 50, 50, 1);
    run(1.2);
    EXPECT_FALSE(emitter->isEmitting());
    EXPECT_GT(emitter->numParticles(), 0);
    // 1.2 + 2.25 = 3.45 s, just short of the return; the next 0.1 s crosses 3.5 s.
    run(2.25);
    EXPECT_EQ(trails.available(), 19u);
    run(0.1);
    EXPECT_EQ(trails.available(), 20u);
    EXPECT_EQ(emitter->parent(), nullptr);
}

TEST_F(TrailParticleEffectTest, AnEmitterRemovedEarlyIsReturnedOnce) {
    auto emitter = trails.create(container, 0, 0, 50, 50, 1);
    // The early removal and the timed end could each put the emitter back, so the pool is searched
    // for a duplicate as well as counted.
    emitter->removeFromParent();
    run(4);
    EXPECT_EQ(trails.available(), 20u);
    EXPECT_EQ(std::count(trails.pool().begin(), trails.pool().end(), emitter), 1);
}

TEST_F(TrailParticleEffectTest, AnAttachedTrailFollowsItsTargetForItsDuration) {
    auto target = std::make_shared<Sprite>();
    target->setPosition(10, 20);
    trails.createAndAttachToObject(container, target, 1);
    ASSERT_EQ(container.numChildren(), 1);
    auto* emitter = dynamic_cast<ParticleSystem*>(container.getChildAt(0));
    ASSERT_NE(emitter, nullptr);
    target->setPosition(40, 60);
    run(0.5);
    EXPECT_EQ(emitter->emitterX(), 40);
    run(0.6);
    // 1.1 s have passed, so this move must no longer reach the emitter.
    target->setPosition(400, 600);
    run(0.2);
    EXPECT_EQ(emitter->emitterX(), 40);
    EXPECT_EQ(emitter->emitterY(), 60);
}

} // namespace
} // namespace wsp
