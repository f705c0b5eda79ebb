/*
 * Checks how particle configs are parsed and how a ParticleSystem emits, moves, retires and draws
 * particles. Time moves only through explicit advanceTime calls and chance comes from a seeded
 * source, so runs can be repeated exactly. Systems draw their particles from a ParticlePool that
 * may be shared, and the tests compare numParticles with the pool's available count to see that
 * what is taken comes back. The last test renders a seeded flame without a window and examines its
 * pixels.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/particles/ParticleSystem.h"
#include "platform/support/HeadlessRender.h"
#include "platform/texture/TextureAtlas.h"

namespace wsp {
namespace {

// The flame of the goals splash, as the particle designer writes it (note the capital F).
constexpr const char* kFlame = R"(<particleEmitterConfig>
  <animation><loops value="1"/><firstFrame value="particle_002"/></animation>
  <sourcePosition x="0" y="0"/><sourcePositionVariance x="0" y="15"/>
  <speed value="0"/><speedVariance value="108.33"/>
  <particleLifeSpan value="0.7"/><particleLifespanVariance value="0.5"/>
  <angle value="270"/><angleVariance value="2"/>
  <gravity x="0" y="-170.74"/>
  <startColor red="0.93" green="0.05" blue="1" alpha="1"/>
  <finishColor red="0.42" green="0" blue="0.87" alpha="0"/>
  <maxParticles value="70"/>
  <startParticleSize value="70"/><startParticleSizeVariance value="70"/>
  <finishParticleSize value="10"/><FinishParticleSizeVariance value="5"/>
  <duration value="-1"/><emitterType value="0"/>
  <blendFuncSource value="770"/><blendFuncDestination value="1"/>
</particleEmitterConfig>)";

// The engine sits behind a shared pointer so that copies of the function go on with one sequence
// instead of each repeating it from the start. Values are at least 0 and below 1.
RandomSource seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

TEST(ParticleConfig, ReadsTheDesignerFormat) {
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(c.parseXml(kFlame, &error)) << error;
    EXPECT_EQ(c.maxParticles, 70);
    EXPECT_DOUBLE_EQ(c.endSizeVariance, 5);
    // The file gives degrees and the config holds radians: 270 degrees is 3 * pi / 2, about
    // 4.712389.
    EXPECT_NEAR(c.angle, 4.712389, 1e-6);
    EXPECT_DOUBLE_EQ(c.gravityY, -170.74);
    EXPECT_DOUBLE_EQ(c.endColor.b, 0.87);
    // The source 770 and destination 1 of the file must together map to additive blending.
    EXPECT_EQ(c.blend, BlendMode::Add);
    EXPECT_EQ(c.firstFrame, "particle_002");
    // No text, a foreign root element, and well-formed XML with a number that is not finite.
    for (const char* bad : {"", "<other/>", "<particleEmitterConfig><speed value=\"inf\"/></particleEmitterConfig>"}) {
        ParticleConfig b;
        EXPECT_FALSE(b.parseXml(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// A config whose motion is known exactly: no variance, 10 particles a second, straight right.
std::shared_ptr<ParticleConfig> straight() {
    // The rate follows from maxParticles divided by life span: 10 / 1 s. Start and end values are
    // equal, so size and colour stay constant over a particle's life.
    auto c = std::make_shared<ParticleConfig>();
    c->parseXml(R"(<particleEmitterConfig><maxParticles value="10"/><particleLifeSpan value="1"/>
        <speed value="60"/><angle value="0"/><startParticleSize value="4"/><finishParticleSize value="4"/>
        <startColor red="1" green="0" blue="0" alpha="1"/><finishColor red="1" green="0" blue="0" alpha="1"/>
        </particleEmitterConfig>)");
    return c;
}

TEST(ParticleSystem, EmitsMovesAndDiesOnSchedule) {
    auto pool = std::make_shared<ParticlePool>(100);
    ParticleSystem ps(straight(), pool, seeded(1));
    ps.setEmitterPosition(10, 20);
    int completes = 0;
    ps.addEventListener(ParticleSystem::COMPLETE, [&](const Event&) { ++completes; });
    // At one birth every 0.1 s, starting at once, 0.49 s has room for those near 0, 0.1, 0.2, 0.3
    // and 0.4 but stops short of a sixth at 0.5.
    ps.start(0.49);
    for (int i = 0; i < 30; ++i) ps.advanceTime(1.0 / 60); // 0.5 s: emission ends
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(ps.numParticles(), 5);
    EXPECT_EQ(pool->available(), 95);
    // The oldest has flown 0.5 s at 60 px/s.
    const Rectangle b = ps.getBounds(&ps);
    // Emitter x 10, plus 60 * 0.5 = 30 of flight, plus 2 for half the particle's size of 4, gives
    // 42. The tolerance of about 1 is one frame of flight at 60 px/s. The top edge is 20 - 2 = 18.
    EXPECT_NEAR(b.right(), 10 + 30 + 2, 1.01);
    EXPECT_NEAR(b.y, 18, 1e-4);
    // Another full second outlasts the youngest particle, born near 0.4 s with a life of 1 s. With
    // emission over and the last one gone, COMPLETE must come exactly once.
    for (int i = 0; i < 60; ++i) ps.advanceTime(1.0 / 60);
    EXPECT_EQ(ps.numParticles(), 0);
    EXPECT_EQ(pool->available(), 100);
    EXPECT_EQ(completes, 1);
}

TEST(ParticleSystem, SystemsShareOnePoolAndEmitterIsTweenable) {
    auto pool = std::make_shared<ParticlePool>(12);
    auto config = straight();
    ParticleSystem a(config, pool, seeded(1)), b(config, pool, seeded(2));
    a.start();
    b.start();
    for (int i = 0; i < 50; ++i) { // both ask for 9 particles: more than the pool holds
        a.advanceTime(1.0 / 60);
        b.advanceTime(1.0 / 60);
    }
    // Only the sum is fixed; how the 12 are split between the systems is left open.
    EXPECT_EQ(a.numParticles() + b.numParticles(), 12);
    EXPECT_EQ(pool->available(), 0);
    ASSERT_TRUE(a.setTweenProperty("emitterX", 50));
    EXPECT_EQ(a.emitterX(), 50);
    // Gives back a's particles and sets its emitter to the origin, while b keeps its own.
    a.reset();
    EXPECT_EQ(a.numParticles(), 0);
    EXPECT_EQ(a.emitterX(), 0);
    EXPECT_EQ(pool->available(), 12 - b.numParticles());
    // A step that is not a number or runs backwards must not produce particles.
    a.advanceTime(std::nan(""));
    a.advanceTime(-1);
    EXPECT_EQ(a.numParticles(), 0);
}

TEST(ParticleSystem, SeededFlameDrawsTheSamePixelsAfterFixedFrames) {
    // Builds the backend, atlas, config and pool afresh for each call, so two pictures can differ
    // only through the seed.
    auto drawAfter = [](unsigned seed) {
        test::HeadlessRender render(100, 100);
        PixelImage sheet = test::solidImage(16, 8, 0xFFFFFFFF);
        TextureAtlas atlas(Texture::fromImage(*render.backend, sheet));
        atlas.addRegion("particle_001", {0, 0, 8, 8});
        atlas.addRegion("particle_002", {8, 0, 8, 8});
        auto config = std::make_shared<ParticleConfig>();
        config->parseXml(kFlame);
        config->takeFrames(atlas);
        // The atlas has two regions and firstFrame names the second; a single frame must result.
        EXPECT_EQ(config->frames.size(), 1u);
        auto ps = std::make_shared<ParticleSystem>(config, std::make_shared<ParticlePool>(), seeded(seed));
        ps->setEmitterPosition(50, 80);
        ps->start();
        render.stage->addChild(ps);
        for (int i = 0; i < 30; ++i) ps->advanceTime(1.0 / 60);
        const PixelImage img = render.draw("particles_seed_" + std::to_string(seed));
        // All particles share one texture and blend mode, so they must go out in one batch.
        EXPECT_EQ(render.backend->lastFrameStats().drawCalls, 1u);
        return img;
    };
    const PixelImage first = drawAfter(7), again = drawAfter(7), other = drawAfter(8);
    EXPECT_TRUE(comparePixels(first, again, 0).matches());
    EXPECT_FALSE(comparePixels(first, other, 8).matches());
    // A purple flame rising from the emitter at (50, 80): the ink's centre lies above it.
    double inks = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const std::uint8_t* p = first.pixel(x, y);
            // Counts a pixel as flame when red and blue are clearly present and green is below
            // red, which leaves out the background and white.
            if (p[0] > 40 && p[2] > 40 && p[1] < p[0]) {
                ++inks;
                sumX += x;
                sumY += y;
            }
        }
    }
    // Also keeps the divisions below from dividing by zero.
    ASSERT_GT(inks, 200);
    EXPECT_NEAR(sumX / inks, 50, 8);
    // y grows downwards, so a flame that rises from y = 80 has a smaller mean y.
    EXPECT_LT(sumY / inks, 75);
}

} // namespace
} // namespace wsp
