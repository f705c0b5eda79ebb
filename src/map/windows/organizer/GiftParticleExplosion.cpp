#include "map/windows/organizer/GiftParticleExplosion.h"

#include "core/Logger.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/particles/ParticlePool.h"
#include "platform/particles/ParticleSystem.h"

namespace wsp {

namespace {
// Four bursts of 40 at most are out at a time in one gift sequence; a few sequences' worth.
constexpr int PARTICLES = 40 * 16;
} // namespace

GiftParticleExplosion::GiftParticleExplosion(Scheduler& scheduler, Random random)
    : _scheduler(scheduler), _random(std::move(random)), _particles(std::make_shared<ParticlePool>(PARTICLES)) {
    if (!_random) _random = [] { return 0.5; };
}

GiftParticleExplosion::~GiftParticleExplosion() { _scheduler.removeDelayedCalls(Scheduler::CallKey(this)); }

const std::string& GiftParticleExplosion::description() {
    static const std::string xml = R"(<particleEmitterConfig>
  <animation><loops value="0"/><firstFrame value="particle_003"/></animation>
  <tinted value="1"/>
  <spawnTime value="0"/>
  <fadeOutTime value="0"/>
  <duration value="0.05"/>
  <emitterType value="0"/>
  <maxParticles value="40"/>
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
  <speedVariance value="10"/>
  <radialAcceleration value="-120"/>
  <radialAccelVariance value="20"/>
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

bool GiftParticleExplosion::init(const TextureAtlas& particleAtlas) {
    auto config = std::make_shared<ParticleConfig>();
    std::string error;
    if (!config->parseXml(description(), &error)) {
        log("GiftParticleExplosion", "WARNING :: the burst description does not parse:", error);
        return false;
    }
    config->takeFrames(particleAtlas);
    _config = config;
    for (std::size_t i = 0; i < POOL_SIZE; ++i) _pool.push_back(std::make_shared<ParticleSystem>(_config, _particles, _random));
    return true;
}

void GiftParticleExplosion::create(DisplayObjectContainer& container, std::int32_t x, std::int32_t y) {
    if (_pool.empty()) return;
    std::shared_ptr<ParticleSystem> emitter = _pool.front();
    _pool.erase(_pool.begin());
    emitter->reset();
    emitter->start(EMISSION_TIME);
    emitter->setEmitterPosition(x, y);
    container.addChild(emitter);
    _scheduler.add(emitter);
    emitter->advanceTime(HEAD_START);
    _scheduler.delayCall(Scheduler::CallKey(this), LIFE, [this, emitter] { giveBack(emitter); });
}

void GiftParticleExplosion::giveBack(const std::shared_ptr<ParticleSystem>& emitter) {
    emitter->stop(true);
    _scheduler.remove(emitter.get());
    emitter->removeFromParent();
    _pool.insert(_pool.begin(), emitter);
}

} // namespace wsp
