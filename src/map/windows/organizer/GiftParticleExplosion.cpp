#include "map/windows/organizer/GiftParticleExplosion.h"

#include "core/Logger.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/particles/ParticleEmitterPool.h"
#include "platform/particles/ParticlePool.h"
#include "platform/particles/ParticleSystem.h"
#include "scene/TrailParticleEffect.h"

namespace wsp {

namespace {
// Four bursts of 40 at most are out at a time in one gift sequence; a few sequences' worth.
constexpr int PARTICLES = 40 * 16;
} // namespace

GiftParticleExplosion::GiftParticleExplosion(Scheduler& scheduler, Random random)
    : _random(std::move(random)), _particles(std::make_shared<ParticlePool>(PARTICLES)), _pool(scheduler) {
    if (!_random) _random = [] { return 0.5; };
}

GiftParticleExplosion::~GiftParticleExplosion() = default;

bool GiftParticleExplosion::init(const TextureAtlas& particleAtlas) {
    std::string error;
    std::shared_ptr<ParticleConfig> config = ParticleEmitterPool::describe(TrailParticleEffect::description(), particleAtlas, &error);
    if (!config) {
        log("GiftParticleExplosion", "WARNING :: the burst description does not parse:", error);
        return false;
    }
    // The trails' sparkles in one short puff of 40, slower to spread and pulled back less.
    config->duration = 0.05;
    config->maxParticles = 40;
    config->speedVariance = 10;
    config->radialAcceleration = -120;
    config->radialAccelerationVariance = 20;
    _config = config;
    _pool.fill(_config, _particles, _random, POOL_SIZE);
    return true;
}

void GiftParticleExplosion::create(DisplayObjectContainer& container, std::int32_t x, std::int32_t y) {
    if (std::shared_ptr<ParticleSystem> emitter = _pool.take(container, x, y, EMISSION_TIME, LIFE)) emitter->advanceTime(HEAD_START);
}

} // namespace wsp
