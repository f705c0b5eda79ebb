#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/anim/IAnimatable.h"
#include "platform/display/Mesh.h"

namespace wsp {

// A small swarm of flitterwings fluttering around a changed map item: one quad per flitterwing in
// one mesh, rewritten every frame, so the swarm batches with its neighbours into one draw. Each
// flies a Lissajous figure about the box's centre, turned along its flight, and all share one
// flapping frame. Everything is sized when the capacity is set, so a frame allocates nothing; the
// positions use a parabolic sine instead of the library's. The bounds are the box, whatever the
// flitterwings do, so the culling containers place it without measuring, and touches pass through.
class FlitterwingParticleSystem : public Mesh, public IAnimatable {
public:
    static constexpr std::uint32_t MAX_NUM_PARTICLES = 16383;
    // Uniform in [0, 1).
    using Random = std::function<double()>;

    // Throws std::invalid_argument when the width or the height is 0.
    FlitterwingParticleSystem(std::vector<TexturePtr> textures, int expectedWidth, int expectedHeight,
                              std::uint32_t capacity, Random random);

    void advanceTime(double passedTime) override;

    std::uint32_t capacity() const { return static_cast<std::uint32_t>(_particles.size()); }
    void setCapacity(std::uint32_t value);
    std::uint32_t numParticles() const { return _numParticles; }
    std::uint32_t currentFrame() const { return _currentFrame; }

    void setTexture(TexturePtr texture) override;

    void start() {}
    void stop(bool clearParticles = false);
    void clear() { _numParticles = 0; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point) override { return nullptr; }

    // The fast parabolic sine the swarm flies by.
    static double sin(double angle);

    struct Particle {
        std::uint32_t id = 0;
        double x = 0, y = 0;
        double rotation = 0;
        std::uint32_t color = 0;
        double currentTime = 0;
        std::uint32_t frequencyA = 1, frequencyB = 1;
        double speed = 1;
        int amplitudeX = 0, amplitudeY = 0;
        double frequencyChangeAnimation = 0.025;
    };
    const std::vector<Particle>& particles() const { return _particles; }

private:
    Particle makeParticle();
    void advanceParticle(Particle& particle, double step);
    void changeTexture();
    void setupQuad(std::uint32_t index);

    std::vector<TexturePtr> _textures;
    int _expectedWidth;
    int _expectedHeight;
    double _emitterX;
    double _emitterY;
    Random _random;
    std::vector<Particle> _particles;
    std::uint32_t _numParticles = 0;
    std::uint32_t _currentFrame = 0;
    double _lastFrameChangeTime = 0;
};

} // namespace wsp
