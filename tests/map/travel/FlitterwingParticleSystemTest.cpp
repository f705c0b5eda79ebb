/*
 * Checks how a flitterwing swarm is sized, filled, moved and cleared, with random draws fixed in
 * advance so that expected numbers can be worked out by hand. A test builds a swarm, usually steps
 * it with advanceTime, then reads back its particles, vertices or shared frame. The draws are used
 * up in a set order, so reordering them in the swarm breaks the expected values even if the
 * formulas stay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "map/travel/FlitterwingParticleSystem.h"
#include "platform/display/Sprite.h"

namespace wsp {
namespace {

// Cycles through fixed draws, so every parameter of a new flitterwing is known.
FlitterwingParticleSystem::Random cycling(std::vector<double> draws) {
    // The position is behind a shared pointer because the lambda's call operator is const, and so
    // that copies of the function continue one sequence.
    auto at = std::make_shared<std::size_t>(0);
    // The list must not be empty, or the modulo would divide by zero.
    return [draws = std::move(draws), at] { return draws[(*at)++ % draws.size()]; };
}

std::vector<TexturePtr> frames(int n) {
    std::vector<TexturePtr> textures;
    for (int i = 0; i < n; ++i) textures.push_back(Texture::withSize(12, 8));
    return textures;
}

TEST(FlitterwingParticleSystemTest, AZeroSizeIsRefused) {
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}}) {
        try {
            FlitterwingParticleSystem swarm(frames(1), w, h, 5, cycling({0.3}));
            FAIL() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "Invalid size: width and height must not be zero");
        }
    }
}

TEST(FlitterwingParticleSystemTest, CapacityIsClampedAndSizesTheBuffers) {
    FlitterwingParticleSystem swarm(frames(1), 100, 80, 20000, cycling({0.3}));
    EXPECT_EQ(swarm.capacity(), 16383u);
    EXPECT_EQ(swarm.numVertices(), 16383 * 4);
    EXPECT_EQ(swarm.numIndices(), 16383 * 6);
    swarm.setCapacity(2);
    EXPECT_EQ(swarm.numVertices(), 8);
    // Each quad is two triangles sharing the edge between vertices 1 and 2, which makes 0 and 3
    // opposite corners. The next quad repeats the pattern with 4 added.
    EXPECT_EQ(swarm.mutableIndices(), std::vector<int>({0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
}

TEST(FlitterwingParticleSystemTest, OneNewFlitterwingPerFrameAndALowerCapacityLowersTheCount) {
    FlitterwingParticleSystem swarm(frames(6), 100, 80, 5, cycling({0.1, 0.7, 0.4, 0.9, 0.2}));
    std::vector<std::uint32_t> live;
    for (int i = 0; i < 6; ++i) {
        swarm.advanceTime(1.0 / 60);
        live.push_back(swarm.numParticles());
    }
    EXPECT_EQ(live, std::vector<std::uint32_t>({1, 2, 3, 4, 5, 5}));
    swarm.setCapacity(3);
    EXPECT_EQ(swarm.numParticles(), 3u);
    EXPECT_EQ(swarm.numVertices(), 12);
    // More capacity revives nothing: the count stays at 3 until the next step adds one.
    swarm.setCapacity(5);
    EXPECT_EQ(swarm.numParticles(), 3u);
    swarm.advanceTime(1.0 / 60);
    EXPECT_EQ(swarm.numParticles(), 4u);
}

TEST(FlitterwingParticleSystemTest, TheKTableTintsAndJitter) {
    // The first six columns are the draws, in the order they are used. An amplitude is the
    // expected one times (1 + draw), cut to an integer: in the second row 25 * 1.5 = 37.5 gives
    // 37, and 20 * 1.99 = 39.8 gives 39, made negative by the flip draw of 0.9. A flip of exactly
    // 0.5 still leaves it positive.
    struct Case {
        double k, speedJitter, ampX, ampY, flip, tint;
        std::uint32_t a, b;
        double speed;
        int amplitudeX, amplitudeY;
        std::uint32_t color;
    };
    // Box 100 x 80: expected amplitudes 25 and 20.
    const Case cases[] = {
        {0.0, 0.5, 0.0, 0.0, 0.2, 0.0, 1, 1, 0.5, 25, 20, 0xCE0000},
        {0.15, 0.0, 0.5, 0.99, 0.9, 0.2, 1, 2, 0.55, 37, -39, 0x0080FF},
        {0.3, 1.0, 0.2, 0.5, 0.5, 0.34, 3, 2, 0.2, 30, 30, 0xB800B8},
        {0.45, 0.5, 0.0, 0.0, 0.0, 0.5, 3, 4, 1.0 / 6, 25, 20, 0xFFFF7F},
        {0.6, 0.5, 0.0, 0.0, 0.0, 0.7, 5, 4, 0.125, 25, 20, 0x00FB0C},
        {0.75, 0.5, 0.0, 0.0, 0.0, 0.85, 5, 6, 0.1, 25, 20, 0xFD4AF3},
        {0.99, 0.5, 0.0, 0.0, 0.0, 0.0, 9, 8, 1.0 / 12 - 0.02, 25, 20, 0xCE0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        // No step is run: the parameters are already drawn at construction, and an empty list of
        // textures is accepted.
        FlitterwingParticleSystem swarm({}, 100, 80, 1, cycling({c.k, c.speedJitter, c.ampX, c.ampY, c.flip, c.tint}));
        const auto& p = swarm.particles().front();
        EXPECT_EQ(p.frequencyA, c.a);
        EXPECT_EQ(p.frequencyB, c.b);
        EXPECT_NEAR(p.speed, c.speed, 1e-12);
        EXPECT_EQ(p.amplitudeX, c.amplitudeX);
        EXPECT_EQ(p.amplitudeY, c.amplitudeY);
        EXPECT_EQ(p.color, c.color);
    }
}

TEST(FlitterwingParticleSystemTest, TheParabolicSine) {
    EXPECT_NEAR(FlitterwingParticleSystem::sin(0), 0, 0.001);
    EXPECT_NEAR(FlitterwingParticleSystem::sin(1.570796325), 1, 0.001);
    EXPECT_NEAR(FlitterwingParticleSystem::sin(-1.570796325), -1, 0.001);
    // Brought back into -pi..pi once.
    EXPECT_NEAR(FlitterwingParticleSystem::sin(6.2831853 + 1.570796325), 1, 0.001);
    for (double a = -3.1; a < 3.1; a += 0.1) EXPECT_NEAR(FlitterwingParticleSystem::sin(a), std::sin(a), 0.002);
}

TEST(FlitterwingParticleSystemTest, BoundsStayTheBoxAndTouchesPassThrough) {
    auto holder = std::make_shared<Sprite>();
    auto swarm = std::make_shared<FlitterwingParticleSystem>(frames(6), 40, 30, 5, cycling({0.99, 0.0, 0.99, 0.99, 0.1, 0.3}));
    swarm->setPosition(200, 100);
    holder->addChild(swarm);
    for (int i = 0; i < 120; ++i) swarm->advanceTime(1.0 / 60);
    bool outside = false;
    // The swarm must really spill over its box, or the bounds check below would prove nothing. The
    // x amplitude is 10 * 1.99, cut to 19, so a centre reaches 20 + 19 = 39 and its quad passes
    // 40.
    for (const MeshVertex& v : swarm->vertices()) outside = outside || v.x < 0 || v.x > 40 || v.y < 0 || v.y > 30;
    EXPECT_TRUE(outside);
    const Rectangle bounds = swarm->getBounds(holder.get());
    EXPECT_EQ(bounds.x, 200);
    EXPECT_EQ(bounds.y, 100);
    EXPECT_EQ(bounds.width, 40);
    EXPECT_EQ(bounds.height, 30);
    for (const MeshVertex& v : swarm->vertices()) EXPECT_EQ(holder->hitTest(Point{200 + v.x, 100 + v.y}), nullptr);
}

TEST(FlitterwingParticleSystemTest, TheSharedFrameAndTheQuads) {
    FlitterwingParticleSystem swarm(frames(6), 100, 80, 1, cycling({0.0, 0.5, 0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(swarm.texture()->width(), 12);
    // This step only places the flitterwing: its flight time is still 0 and grows from the next
    // step on.
    swarm.advanceTime(0.01);
    // The first place on the curve: the emitter plus the amplitude along x.
    const auto& p = swarm.particles().front();
    EXPECT_NEAR(p.x, 50 + 25, 0.1);
    EXPECT_NEAR(p.y, 40, 0.1);
    EXPECT_EQ(swarm.vertices()[0].color, 0xCE0000u);
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 4; ++i) {
        swarm.advanceTime(0.01);
        seen.push_back(swarm.currentFrame());
    }
    // Flight times 0.01, 0.02, 0.03, 0.04: the frame moves past 0.025 after the last change.
    EXPECT_EQ(seen, std::vector<std::uint32_t>({0, 0, 1, 1}));
    // Quads are 12 x 8 about the flitterwing.
    const auto& v = swarm.vertices();
    // The diagonal between opposite corners, about 14.42, is the same however the quad is turned.
    EXPECT_NEAR(std::hypot(v[3].x - v[0].x, v[3].y - v[0].y), std::hypot(12, 8), 0.2);
}

TEST(FlitterwingParticleSystemTest, ClearRestartsFromTheEmitter) {
    FlitterwingParticleSystem swarm(frames(2), 100, 80, 3, cycling({0.2, 0.4, 0.6, 0.8}));
    for (int i = 0; i < 10; ++i) swarm.advanceTime(1.0 / 60);
    const auto before = swarm.particles();
    swarm.stop();
    EXPECT_EQ(swarm.numParticles(), 3u);
    swarm.stop(true);
    EXPECT_EQ(swarm.numParticles(), 0u);
    swarm.advanceTime(1.0 / 60);
    EXPECT_EQ(swarm.numParticles(), 1u);
    const auto& p = swarm.particles().front();
    EXPECT_EQ(p.currentTime, 0);
    // Equal speed and colour show that clearing keeps the drawn parameters and starts the flight
    // over.
    EXPECT_EQ(p.speed, before.front().speed);
    EXPECT_EQ(p.color, before.front().color);
    EXPECT_NEAR(p.x, 50 + p.amplitudeX, 0.1);
    EXPECT_NEAR(p.y, 40, 0.1);
}

} // namespace
} // namespace wsp
