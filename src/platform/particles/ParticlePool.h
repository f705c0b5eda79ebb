#pragma once
#include <cstdint>
#include <vector>

namespace wsp {

// One live particle's state.
struct Particle {
    double x = 0, y = 0, startX = 0, startY = 0;
    double vx = 0, vy = 0;
    double radialAcceleration = 0, tangentialAcceleration = 0;
    double emitRadius = 0, emitRadiusDelta = 0, emitRotation = 0, emitRotationDelta = 0;
    double size = 0, sizeDelta = 0, rotation = 0, rotationDelta = 0;
    double r = 1, g = 1, b = 1, a = 1, dr = 0, dg = 0, db = 0, da = 0;
    double time = 0, total = 0;
};

// The particles every particle system of the application draws from: a fixed number made once,
// so emitting never allocates and all effects together never exceed the budget. When the pool
// is empty, systems simply emit nothing until particles die.
class ParticlePool {
public:
    static constexpr int kDefaultCapacity = 4096;
    explicit ParticlePool(int capacity = kDefaultCapacity);
    // -1 when none is free.
    int acquire();
    void release(int index);
    Particle& operator[](int index) { return _particles[static_cast<std::size_t>(index)]; }
    int capacity() const { return static_cast<int>(_particles.size()); }
    int available() const { return static_cast<int>(_free.size()); }

private:
    std::vector<Particle> _particles;
    std::vector<int> _free;
};

} // namespace wsp
