/*
 * Hands out pooled particle emitters that draw trails for a limited time. init() has to come
 * first: it turns the XML description into the shared options and fills the pool. After that a
 * trail moves in one of two ways, by a tween between two points or by a callback that copies an
 * object's position. Both pass the pool two times, how long to emit and when to come back, so the
 * last particles can fade before the emitter is reused.
 */
#include "scene/TrailParticleEffect.h"

#include <stdexcept>

#include "core/utils/Enterframer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/particles/ParticleEmitterPool.h"
#include "platform/particles/ParticlePool.h"
#include "platform/particles/ParticleSystem.h"

namespace wsp {

TrailParticleEffect::TrailParticleEffect(Scheduler& scheduler, std::shared_ptr<ParticlePool> particles, Random random)
    : _scheduler(scheduler), _particles(std::move(particles)), _random(std::move(random)), _pool(scheduler) {}

TrailParticleEffect::~TrailParticleEffect() = default;

// Built at the first call and returned by reference from then on. The life span is 1.5 s with a
// variance of 1.0, so a particle lives at most 2.5 s. DRAIN_TIME equals that sum: raise either
// value here and it has to grow too, or trails are cut off.
const std::string& TrailParticleEffect::description() {
    static const std::string xml = R"(<particleEmitterConfig>
  <animation><loops value="1"/><firstFrame value="particle_003"/></animation>
  <tinted value="1"/>
  <spawnTime value="0"/>
  <fadeOutTime value="0"/>
  <duration value="-1"/>
  <emitterType value="0"/>
  <maxParticles value="100"/>
  <sourcePosition x="0" y="0"/>
  <sourcePositionVariance x="0" y="0"/>
  <particleLifeSpan value="1.5"/>
  <particleLifespanVariance value="1.0"/>
  <angle value="0"/>
  <angleVariance value="360"/>
  <startParticleSize value="20"/>
  <startParticleSizeVariance value="15"/>
  <finishParticleSize value="1"/>
  <finishParticleSizeVariance value="0"/>
  <gravity x="0" y="-10"/>
  <speed value="80"/>
  <speedVariance value="50"/>
  <radialAcceleration value="-220"/>
  <radialAccelVariance value="0"/>
  <tangentialAcceleration value="0"/>
  <tangentialAccelVariance value="50"/>
  <startColor red="1" green="1" blue="1" alpha="1"/>
  <startColorVariance red="0" green="0" blue="0" alpha="0"/>
  <finishColor red="1" green="1" blue="1" alpha="0"/>
  <finishColorVariance red="0" green="0" blue="0" alpha="0"/>
  <blendFuncSource value="SOURCE_ALPHA"/>
  <blendFuncDestination value="ONE_MINUS_SOURCE_ALPHA"/>
</particleEmitterConfig>)";
    return xml;
}

void TrailParticleEffect::init(const TextureAtlas& particleAtlas) {
    std::string error;
    std::shared_ptr<const ParticleConfig> config = ParticleEmitterPool::describe(description(), particleAtlas, &error);
    // Thrown before any member changes, so a failed init() leaves the earlier options and emitters
    // in place.
    if (!config) throw std::runtime_error("trail particles: " + error);
    _config = config;
    _pool.clear();
    _pool.fill(_config, _particles, _random, POOL_SIZE);
}

std::shared_ptr<ParticleSystem> TrailParticleEffect::create(DisplayObjectContainer& container, std::int32_t fromX,
                                                            std::int32_t fromY, std::int32_t toX, std::int32_t toY,
                                                            double duration) {
    // A trail of 2 s emits for 2 s and goes back to the pool at 4.5 s.
    std::shared_ptr<ParticleSystem> emitter = _pool.take(container, fromX, fromY, duration, duration + DRAIN_TIME);
    if (!emitter) return nullptr;
    // The tween moves the emitter's source point, not the display object's own x and y.
    _scheduler.tween(emitter, duration).animate("emitterX", toX).animate("emitterY", toY);
    return emitter;
}

void TrailParticleEffect::createAndAttachToObject(DisplayObjectContainer& container,
                                                  const std::shared_ptr<DisplayObject>& target, double duration) {
    if (!target) return;
    std::shared_ptr<ParticleSystem> emitter = _pool.take(container, target->x(), target->y(), duration, duration + DRAIN_TIME);
    if (!emitter) return;
    // Both are held weakly, so the callback keeps neither alive. If the target goes first, the
    // trail stays at its last place for the rest of the duration.
    std::weak_ptr<DisplayObject> followed = target;
    std::weak_ptr<ParticleSystem> weakEmitter = emitter;
    Enterframer::create(_scheduler, [followed, weakEmitter](Enterframer*) {
        auto object = followed.lock();
        auto trail = weakEmitter.lock();
        // The position is in the target's parent space, so the container must share that space for
        // the trail to sit on the object.
        if (object && trail) trail->setEmitterPosition(object->x(), object->y());
    }, duration);
}

void TrailParticleEffect::dispose() {
    _pool.dispose();
    _config.reset();
}

} // namespace wsp
