#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {

class DisplayObjectContainer;
class ParticlePool;
class ParticleSystem;
class Scheduler;
class TextureAtlas;
struct ParticleConfig;

// Ready-made emitters of one description, so an effect never builds an emitter while the game
// runs. An emitter is taken from the front, started at a point of a container and run by the
// scheduler; the return scheduled when it was taken stops it, takes it off the display and puts
// it back at the front (also when a caller has already removed it), so the last returned is reused
// first. With every emitter out, a take gets none. The effects of the game each own one.
class ParticleEmitterPool {
public:
    explicit ParticleEmitterPool(Scheduler& scheduler) : _scheduler(scheduler) {}
    ~ParticleEmitterPool();
    ParticleEmitterPool(const ParticleEmitterPool&) = delete;
    ParticleEmitterPool& operator=(const ParticleEmitterPool&) = delete;

    // An emitter description (particle-designer XML) read with its frames from the atlas; null
    // with `error` set when the text is refused.
    static std::shared_ptr<ParticleConfig> describe(std::string_view xml, const TextureAtlas& atlas, std::string* error);

    // Adds `count` emitters of the description drawing their particles from `particles`.
    void fill(const std::shared_ptr<const ParticleConfig>& config, const std::shared_ptr<ParticlePool>& particles,
              const std::function<double()>& random, std::size_t count);
    // The front emitter, reset and emitting for `emission` seconds at (x, y) in the container,
    // back in the pool `back` seconds from now; null when none is left.
    std::shared_ptr<ParticleSystem> take(DisplayObjectContainer& container, double x, double y, double emission, double back);
    // Drops the emitters in the pool; those out still come back when due.
    void clear() { _emitters.clear(); }
    // Cancels the returns to come and disposes of the emitters in the pool.
    void dispose();

    std::size_t available() const { return _emitters.size(); }
    const std::vector<std::shared_ptr<ParticleSystem>>& emitters() const { return _emitters; }

private:
    void giveBack(const std::shared_ptr<ParticleSystem>& emitter);

    Scheduler& _scheduler;
    std::vector<std::shared_ptr<ParticleSystem>> _emitters;
};

} // namespace wsp
