#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/particles/ParticleEmitterPool.h"

namespace wsp {

class DisplayObjectContainer;
class ParticlePool;
class Scheduler;
class TextureAtlas;
struct ParticleConfig;

// The sparkle bursts around the chapter gift while it wobbles: the level's trail sparkles in a
// short puff, from a pool of ready-made emitters, so a burst never builds an emitter while the
// game runs. The book owns one and fills it when it is made; a burst asked for before that, or
// with every emitter out, shows nothing. Emitters are taken from the front and put back at the
// front 1 s after their burst, whatever their particles would still do.
class GiftParticleExplosion {
public:
    using Random = std::function<double()>;
    static constexpr std::size_t POOL_SIZE = 81;
    static constexpr double EMISSION_TIME = 0.25;
    // Advanced at once, so the burst is already spread out in its first frame.
    static constexpr double HEAD_START = 0.5;
    static constexpr double LIFE = 1.0;

    GiftParticleExplosion(Scheduler& scheduler, Random random = {});
    ~GiftParticleExplosion();
    GiftParticleExplosion(const GiftParticleExplosion&) = delete;
    GiftParticleExplosion& operator=(const GiftParticleExplosion&) = delete;

    // Builds the settings from the description and the atlas and adds POOL_SIZE emitters; a second
    // call replaces the settings and adds as many again. A description the atlas cannot serve
    // leaves the pool as it was and answers false.
    bool init(const TextureAtlas& particleAtlas);
    void create(DisplayObjectContainer& container, std::int32_t x, std::int32_t y);

    std::size_t available() const { return _pool.available(); }
    const std::shared_ptr<const ParticleConfig>& config() const { return _config; }

private:
    Random _random;
    std::shared_ptr<ParticlePool> _particles;
    std::shared_ptr<const ParticleConfig> _config;
    ParticleEmitterPool _pool;
};

} // namespace wsp
