#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>
#include "platform/anim/IAnimatable.h"
#include "platform/display/Mesh.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/particles/ParticlePool.h"

namespace wsp {

// Uniform numbers in [0, 1); injected so tests and replays are deterministic.
using RandomSource = std::function<double()>;

// A particle-designer emitter: emits config.maxParticles / lifespan particles a second from the
// emitter position while running, moves them by the gravity or radial rules, and draws them as
// one mesh of textured quads (so it batches with neighbours of the same atlas). Particles come
// from a shared ParticlePool. The emitter position ("emitterX", "emitterY") is a tween property.
// "complete" is dispatched once emission has ended and the last particle died; with
// autoClearOnComplete the system then also stops.
class ParticleSystem : public Mesh, public IAnimatable {
public:
    static constexpr const char* COMPLETE = "complete";
    // The system keeps the pool alive: a system kept by a display tree may outlive its maker.
    ParticleSystem(std::shared_ptr<const ParticleConfig> config, std::shared_ptr<ParticlePool> pool, RandomSource random);
    ~ParticleSystem() override;

    // Emits for `duration` seconds (infinity: until stopped; the config's duration when negative).
    void start(double duration = -1);
    // Ends emission; living particles fade out unless cleared.
    void stop(bool clearParticles = false);
    void clear();
    // Stops, clears and puts the emitter back to the description's position.
    void reset();
    bool isEmitting() const { return _emitting; }
    int numParticles() const { return static_cast<int>(_live.size()); }

    double emitterX() const { return _emitterX; }
    double emitterY() const { return _emitterY; }
    void setEmitterPosition(double x, double y) { _emitterX = x; _emitterY = y; }
    bool autoClearOnComplete = true;

    void advanceTime(double dt) override;
    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void dispose() override;

private:
    void emit(Particle& p);
    void advance(Particle& p, double dt);
    void writeMesh();
    double spread(double variance) { return variance * (_random() * 2.0 - 1.0); }

    std::shared_ptr<const ParticleConfig> _config;
    std::shared_ptr<ParticlePool> _poolOwner;
    ParticlePool& _pool;
    RandomSource _random;
    std::vector<int> _live;
    double _emitterX, _emitterY;
    double _emissionTime = 0, _frameTime = 0;
    bool _emitting = false;
    bool _completed = true;
};

} // namespace wsp
