/*
 * Animates a swarm of textured quads by rewriting the vertices of a single mesh. Setting the
 * capacity builds the quads and gives each particle its random path, speed and tint. Each
 * advanceTime call then moves the live particles, adds at most one new one, and writes the corners
 * from the resulting positions and rotations. The texture is shared, so a frame change reaches the
 * whole swarm.
 */
#include "map/travel/FlitterwingParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wsp {

namespace {

constexpr double HALF_PI = 1.570796325;
constexpr double TWO_PI = 6.2831853;
constexpr std::uint32_t TINTS[] = {0xCE0000, 0x0080FF, 0xB800B8, 0xFFFF7F, 0x00FB0C, 0xFD4AF3};

// One flight figure: how many swings across (a) and down (b) fit in one cycle, and the base rate
// at which time runs along it.
struct Shape {
    std::uint32_t a, b;
    double speed;
};
constexpr Shape SHAPES[] = {{1, 1, 0.5}, {1, 2, 0.5},   {3, 2, 0.25}, {3, 4, 1.0 / 6},
                            {5, 4, 0.125}, {5, 6, 0.1}, {9, 8, 1.0 / 12 - 0.02}};

} // namespace

FlitterwingParticleSystem::FlitterwingParticleSystem(std::vector<TexturePtr> textures, int expectedWidth,
                                                     int expectedHeight, std::uint32_t capacity, Random random)
    : _textures(std::move(textures)), _expectedWidth(expectedWidth), _expectedHeight(expectedHeight),
      _emitterX(expectedWidth >> 1), _emitterY(expectedHeight >> 1), _random(std::move(random)) {
    if (expectedWidth == 0 || expectedHeight == 0) {
        throw std::invalid_argument("Invalid size: width and height must not be zero");
    }
    // Quads must exist before the first texture is set, because setTexture resizes the quads
    // already there; until then they use a 10 by 10 size.
    setCapacity(capacity);
    if (!_textures.empty()) setTexture(_textures.front());
}

double FlitterwingParticleSystem::sin(double a) {
    // One turn is added or taken at most, so the angle must lie within two pi of zero; callers
    // ensure this with fmod.
    if (a < -3.14159265) {
        a += 6.28318531;
    } else if (a > 3.14159265) {
        a -= 6.28318531;
    }
    const double y = a >= 0 ? 1.27323954 * a - 0.405284735 * a * a : 1.27323954 * a + 0.405284735 * a * a;
    // Bends the plain parabola closer to a real sine: for pi/6 the parabola gives about 0.556 and
    // this step brings it to about 0.5.
    return 0.225 * (y * std::fabs(y) - y) + y;
}

void FlitterwingParticleSystem::setCapacity(std::uint32_t value) {
    const std::uint32_t n = std::min(value, MAX_NUM_PARTICLES);
    const std::uint32_t old = capacity();
    std::vector<MeshVertex>& vertices = mutableVertices();
    std::vector<int>& indices = mutableIndices();
    if (n > old) {
        vertices.reserve(std::size_t(n) * 4);
        indices.reserve(std::size_t(n) * 6);
        _particles.reserve(n);
        for (std::uint32_t i = old; i < n; ++i) {
            vertices.resize(std::size_t(i + 1) * 4);
            setupQuad(i);
            const int v = static_cast<int>(i * 4);
            // Corners run top left, top right, bottom left, bottom right, so the two triangles
            // share the edge from top right to bottom left.
            for (int index : {v, v + 1, v + 2, v + 1, v + 3, v + 2}) indices.push_back(index);
            _particles.push_back(makeParticle());
        }
    } else if (n < old) {
        _particles.resize(n);
        indices.resize(std::size_t(n) * 6);
        vertices.resize(std::size_t(n) * 4);
        // Keeps the live count within the shortened particle list, which advanceTime indexes by
        // that count.
        _numParticles = std::min(_numParticles, n);
    }
    _particles.shrink_to_fit();
    indices.shrink_to_fit();
    vertices.shrink_to_fit();
}

FlitterwingParticleSystem::Particle FlitterwingParticleSystem::makeParticle() {
    Particle particle;
    // The clamp keeps the index valid even if the generator returns exactly 1.
    const int k = std::clamp(static_cast<int>(7 * _random()), 0, 6);
    particle.frequencyA = SHAPES[k].a;
    particle.frequencyB = SHAPES[k].b;
    // Shifts the speed by at most 0.05 either way, so even the slowest figure, about 0.063, keeps
    // moving forward.
    particle.speed = SHAPES[k].speed + (0.5 - _random()) / 10;
    const int expectedX = _expectedWidth / 4;
    const int expectedY = _expectedHeight / 4;
    // A box 200 wide gives an amplitude of 50 to 99, so the flitterwing's centre stays inside the
    // box.
    particle.amplitudeX = static_cast<int>(expectedX * (1 + _random()));
    particle.amplitudeY = static_cast<int>(expectedY * (1 + _random()));
    // About half the swarm flies its figure mirrored top to bottom.
    if (_random() > 0.5) particle.amplitudeY = -particle.amplitudeY;
    particle.color = TINTS[std::clamp(static_cast<int>(6 * _random()), 0, 5)];
    return particle;
}

void FlitterwingParticleSystem::setupQuad(std::uint32_t index) {
    const double w = texture() ? texture()->width() : 10;
    const double h = texture() ? texture()->height() : 10;
    const int v = static_cast<int>(index * 4);
    const float corners[4][4] = {{0, 0, 0, 0}, {float(w), 0, 1, 0}, {0, float(h), 0, 1}, {float(w), float(h), 1, 1}};
    for (int c = 0; c < 4; ++c) {
        setVertexPosition(v + c, corners[c][0], corners[c][1]);
        setTexCoords(v + c, corners[c][2], corners[c][3]);
    }
}

void FlitterwingParticleSystem::setTexture(TexturePtr value) {
    Mesh::setTexture(std::move(value));
    if (!texture()) return;
    // The test comes before the decrement, so the unsigned counter ends correctly at zero, also
    // for an empty swarm.
    for (std::uint32_t i = capacity(); i-- > 0;) setupQuad(i);
}

void FlitterwingParticleSystem::changeTexture() {
    if (_textures.empty()) return;
    _currentFrame = (_currentFrame + 1) % static_cast<std::uint32_t>(_textures.size());
    setTexture(_textures[_currentFrame]);
}

void FlitterwingParticleSystem::advanceParticle(Particle& p, double step) {
    const double u = p.currentTime * p.speed;
    // The quarter turn makes this sine a cosine, so at time 0 a particle stands at its full
    // horizontal amplitude, level with the centre.
    const double x = _emitterX + p.amplitudeX * sin(std::fmod(p.frequencyA * u + HALF_PI, TWO_PI));
    const double y = _emitterY + p.amplitudeY * sin(std::fmod(p.frequencyB * u, TWO_PI));
    // Needs the old position, so it comes before x and y are overwritten. Flight straight up gives
    // a rotation of about 0, which fits a picture drawn pointing up.
    p.rotation = std::atan2(y - p.y, x - p.x) + HALF_PI;
    p.x = x;
    p.y = y;
    p.currentTime += step;
    // The time stamp belongs to the swarm, so a change triggered by one particle also resets the
    // wait for the others.
    if (p.currentTime - _lastFrameChangeTime > p.frequencyChangeAnimation) {
        _lastFrameChangeTime = p.currentTime;
        changeTexture();
    }
}

void FlitterwingParticleSystem::advanceTime(double passedTime) {
    for (std::uint32_t i = 0; i < _numParticles; ++i) advanceParticle(_particles[i], passedTime);
    // One particle joins per call, so a capacity of 5 fills in five calls and the swarm does not
    // start in one clump.
    if (_numParticles < capacity()) {
        Particle& p = _particles[_numParticles];
        p.id = _numParticles;
        p.x = _emitterX;
        p.y = _emitterY;
        p.currentTime = 0;
        // A step of 0 places the newcomer on its curve without using up any time.
        advanceParticle(p, 0);
        ++_numParticles;
    }
    // Read after the particles advance, since that may have swapped the texture. The half size
    // drops fractions: a width of 25 gives 12.
    const double w = texture() ? static_cast<int>(texture()->width() / 2) : 5;
    const double h = texture() ? static_cast<int>(texture()->height() / 2) : 5;
    for (std::uint32_t i = 0; i < _numParticles; ++i) {
        const Particle& p = _particles[i];
        const int v = static_cast<int>(i * 4);
        for (int c = 0; c < 4; ++c) {
            setVertexColor(v + c, p.color);
            setVertexAlpha(v + c, 1);
        }
        if (p.rotation == 0) {
            setVertexPosition(v, float(p.x - w), float(p.y - h));
            setVertexPosition(v + 1, float(p.x + w), float(p.y - h));
            setVertexPosition(v + 2, float(p.x - w), float(p.y + h));
            setVertexPosition(v + 3, float(p.x + w), float(p.y + h));
            continue;
        }
        // The cosine comes from the same fast sine, a quarter turn ahead.
        const double cosR = sin(std::fmod(p.rotation + HALF_PI, TWO_PI));
        const double sinR = sin(std::fmod(p.rotation, TWO_PI));
        const double corners[4][2] = {{-w, -h}, {w, -h}, {-w, h}, {w, h}};
        for (int c = 0; c < 4; ++c) {
            // Turns each corner about the quad's centre before the particle's position is added.
            const double cx = corners[c][0] * cosR - corners[c][1] * sinR;
            const double cy = corners[c][0] * sinR + corners[c][1] * cosR;
            setVertexPosition(v + c, float(p.x + cx), float(p.y + cy));
        }
    }
}

void FlitterwingParticleSystem::stop(bool clearParticles) {
    // Without clearing, nothing changes here: the particles move for as long as advanceTime is
    // called.
    if (clearParticles) clear();
}

Rectangle FlitterwingParticleSystem::getBounds(const DisplayObject* targetSpace) const {
    const Point corner = getTransformationMatrix(targetSpace).transform(Point{0, 0});
    return Rectangle{corner.x, corner.y, double(_expectedWidth), double(_expectedHeight)};
}

} // namespace wsp
