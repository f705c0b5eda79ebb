#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SchedulerId.h"
#include "platform/particles/ParticleEmitterPool.h"

namespace wsp {

class DisplayObject;
class DisplayObjectContainer;
class ParticlePool;
class ParticleSystem;
struct ParticleConfig;
class Scheduler;
class TextureAtlas;

// Sparkling particle trails: one that travels from a point to another in a time, or one that
// follows a moving object. Twenty emitters share one description, made once, so a trail never
// allocates; at most twenty trails (emitting or draining) exist at a time and a request beyond
// that gets none.
//
// Emitters are taken from the front of the pool and returned to the front, so the last returned
// is reused first. Each taken emitter is owned by the return scheduled when it was taken,
// duration + 2.5 s later (the longest particle life), which stops it, takes it off the display and
// puts it back, also when a caller has already removed it from the display. One per run.
class TrailParticleEffect {
public:
    using Random = std::function<double()>;
    static constexpr std::size_t POOL_SIZE = 20;
    static constexpr double DRAIN_TIME = 2.5;

    TrailParticleEffect(Scheduler& scheduler, std::shared_ptr<ParticlePool> particles, Random random = {});
    ~TrailParticleEffect();
    TrailParticleEffect(const TrailParticleEffect&) = delete;
    TrailParticleEffect& operator=(const TrailParticleEffect&) = delete;

    // The trails' emitter description, particle-designer XML.
    static const std::string& description();
    // Builds the shared options from the description and the atlas, and fills the pool.
    void init(const TextureAtlas& particleAtlas);
    std::shared_ptr<ParticleSystem> create(DisplayObjectContainer& container, std::int32_t fromX, std::int32_t fromY,
                                           std::int32_t toX, std::int32_t toY, double duration);
    void createAndAttachToObject(DisplayObjectContainer& container, const std::shared_ptr<DisplayObject>& target,
                                 double duration);
    void dispose();

    std::size_t available() const { return _pool.available(); }
    const std::vector<std::shared_ptr<ParticleSystem>>& pool() const { return _pool.emitters(); }
    const std::shared_ptr<const ParticleConfig>& config() const { return _config; }

private:
    Scheduler& _scheduler;
    std::shared_ptr<ParticlePool> _particles;
    Random _random;
    std::shared_ptr<const ParticleConfig> _config;
    ParticleEmitterPool _pool;
};

} // namespace wsp
