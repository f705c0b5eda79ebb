/*
 * Steps two gift effects through time and checks their timing and their use of a shared emitter
 * pool. The pool is filled from the "particles" atlas by init(), and each burst takes an emitter
 * from it, so a fall in available() is how the first test notices a burst. The shake holds a
 * pointer to the pool and asks for bursts while it moves the box. Both run on the scheduler of the
 * fixture, which tick() and run() advance.
 */
#include "OrganizerFixture.h"
#include "map/windows/organizer/GiftParticleExplosion.h"
#include "map/windows/organizer/GiftTweensSequence.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace wsp::test {
namespace {

class GiftAnimation : public OrganizerFixture {
protected:
    std::shared_ptr<const TextureAtlas> particles() const { return loader->getTextureAtlas("particles"); }
};

TEST_F(GiftAnimation, TheShakeLastsEightTenthsWithBurstsAtTheWobblesAndEndsTwentyPixelsHigher) {
    GiftParticleExplosion bursts(ui.scheduler);
    ASSERT_NE(particles(), nullptr);
    ASSERT_TRUE(bursts.init(*particles()));
    auto box = std::make_shared<Quad>(80, 80, 0xFF0000);
    box->setPosition(100, 200);
    ui.stage->addChild(box);
    // Measured before the sequence is built, because its constructor moves the pivot to the bottom
    // middle, (40, 80), and shifts the position by the same amount, from (100, 200) to (140, 280).
    // The two changes cancel out, so the bounds stay put.
    const Rectangle before = box->getBounds(ui.stage.get());
    GiftTweensSequence shake(ui.scheduler, box, &bursts, ui.stage.get());
    EXPECT_DOUBLE_EQ(box->pivotX(), 40);
    EXPECT_DOUBLE_EQ(box->pivotY(), 80);
    EXPECT_DOUBLE_EQ(box->x(), 140);
    EXPECT_DOUBLE_EQ(box->y(), 280);
    const Rectangle after = box->getBounds(ui.stage.get());
    EXPECT_DOUBLE_EQ(after.x, before.x) << "no visible jump";
    EXPECT_DOUBLE_EQ(after.y, before.y);

    // The -1 makes a COMPLETE that never comes fail the check against 0.8. The time is advanced
    // after tick(), so the listener notes a value one step behind, which the tolerance of 1.5
    // steps allows for.
    double completeAt = -1, t = 0;
    shake.addEventListener(GiftTweensSequence::COMPLETE, [&](const Event&) { completeAt = t; });
    std::vector<double> burstTimes;
    std::size_t available = bursts.available();
    shake.start();
    if (bursts.available() != available) burstTimes.push_back(0);
    for (int i = 0; i < 70; ++i) {
        tick();
        t += kStep;
        if (bursts.available() < available) burstTimes.push_back(t);
        // Keeps the lowest count seen, so an emitter that returns to the pool does not raise the
        // mark.
        available = std::min(available, bursts.available());
    }
    ASSERT_EQ(burstTimes.size(), 4u);
    const double expected[] = {0.3, 0.4, 0.5, 0.6};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(burstTimes[i], expected[i], 1.5 * kStep) << i;
    EXPECT_NEAR(completeAt, 0.8, 1.5 * kStep);
    // The start is the shifted 280, not the 200 the box was placed at: 280 - 20 = 260.
    EXPECT_DOUBLE_EQ(box->y(), 260) << "20 px higher";
    EXPECT_DOUBLE_EQ(box->rotation(), 0);
    EXPECT_DOUBLE_EQ(box->scaleY(), 1);
    EXPECT_EQ(shake.step(), 0);
}

TEST_F(GiftAnimation, ABurstNeedsAFilledPoolWithAnEmitterLeftAndGivesItBackASecondLater) {
    auto container = std::make_shared<Sprite>();
    GiftParticleExplosion bursts(ui.scheduler);
    bursts.create(*container, 10, 10);
    EXPECT_EQ(container->numChildren(), 0) << "an unfilled pool shows nothing";
    ASSERT_TRUE(bursts.init(*particles()));
    EXPECT_EQ(bursts.available(), GiftParticleExplosion::POOL_SIZE);
    // The <= runs the loop once more than the pool has emitters. With 81 of them, the 82nd call
    // finds none and adds no child.
    for (std::size_t i = 0; i <= GiftParticleExplosion::POOL_SIZE; ++i) bursts.create(*container, 10, 10);
    EXPECT_EQ(container->numChildren(), static_cast<int>(GiftParticleExplosion::POOL_SIZE)) << "the 82nd burst has no emitter";
    EXPECT_EQ(bursts.available(), 0u);
    // Just over the one second after which an emitter leaves the container and returns to the
    // pool.
    run(1.02);
    EXPECT_EQ(bursts.available(), GiftParticleExplosion::POOL_SIZE);
    EXPECT_EQ(container->numChildren(), 0);
    ASSERT_TRUE(bursts.init(*particles()));
    EXPECT_EQ(bursts.available(), 2 * GiftParticleExplosion::POOL_SIZE) << "a second filling adds as many again";
}

} // namespace
} // namespace wsp::test
