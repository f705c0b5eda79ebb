/*
 * Lends prebuilt emitters and takes them back on a timer. fill stocks the list first, since take
 * builds nothing on demand. take then resets, starts and attaches an emitter and schedules
 * giveBack, which undoes those steps. The list and the delayed calls keyed by this pool are the
 * state they share.
 */
#include "platform/particles/ParticleEmitterPool.h"

#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/particles/ParticleSystem.h"

namespace wsp {

// The delayed calls hold a bare pointer to this pool, so they must be cancelled before it goes.
ParticleEmitterPool::~ParticleEmitterPool() { _scheduler.removeDelayedCalls(Scheduler::CallKey(this)); }

std::shared_ptr<ParticleConfig> ParticleEmitterPool::describe(std::string_view xml, const TextureAtlas& atlas,
                                                              std::string* error) {
    auto config = std::make_shared<ParticleConfig>();
    if (!config->parseXml(xml, error)) return nullptr;
    config->takeFrames(atlas);
    return config;
}

void ParticleEmitterPool::fill(const std::shared_ptr<const ParticleConfig>& config,
                               const std::shared_ptr<ParticlePool>& particles, const std::function<double()>& random,
                               std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) _emitters.push_back(std::make_shared<ParticleSystem>(config, particles, random));
}

std::shared_ptr<ParticleSystem> ParticleEmitterPool::take(DisplayObjectContainer& container, double x, double y,
                                                          double emission, double back) {
    if (_emitters.empty()) return nullptr;
    std::shared_ptr<ParticleSystem> emitter = _emitters.front();
    _emitters.erase(_emitters.begin());
    // Must come before start and setEmitterPosition, because reset ends emission and restores the
    // configured position.
    emitter->reset();
    emitter->start(emission);
    emitter->setEmitterPosition(x, y);
    container.addChild(emitter);
    _scheduler.add(emitter);
    // The captured shared pointer keeps the emitter alive until its return, even if the caller
    // drops it.
    _scheduler.delayCall(Scheduler::CallKey(this), back, [this, emitter] { giveBack(emitter); });
    return emitter;
}

void ParticleEmitterPool::giveBack(const std::shared_ptr<ParticleSystem>& emitter) {
    emitter->stop(true);
    _scheduler.remove(emitter.get());
    emitter->removeFromParent();
    _emitters.insert(_emitters.begin(), emitter);
}

void ParticleEmitterPool::dispose() {
    _scheduler.removeDelayedCalls(Scheduler::CallKey(this));
    for (const auto& emitter : _emitters) emitter->dispose();
    _emitters.clear();
}

} // namespace wsp
