/*
 * Simulates the particles of one emitter and rebuilds its mesh at each step. advanceTime ages the
 * live particles, creates new ones with emit and advance, calls writeMesh and, last, reports
 * completion. _live holds pool indices in emission order, which is also the order of the quads. An
 * index in _live belongs to this system until it is released to the shared pool, and it must be
 * released only once.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace wsp {

// A null pool is replaced by a private one of default capacity. The config must not be null, since
// the initialisers already read it.
ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleConfig> config, std::shared_ptr<ParticlePool> pool,
                               RandomSource random)
    : _config(std::move(config)), _poolOwner(pool ? std::move(pool) : std::make_shared<ParticlePool>()),
      _pool(*_poolOwner), _random(std::move(random)), _emitterX(_config->sourceX),
      _emitterY(_config->sourceY) {
    // With a constant 0.5, spread returns 0, so particles take the configured values without
    // variance.
    if (!_random) _random = [] { return 0.5; };
    // Frames are regions of one image: the mesh draws from the image itself.
    if (_config->texture && !_config->frames.empty()) setTexture(_config->texture);
    setBlendMode(_config->blend);
    const auto most = static_cast<std::size_t>(std::max(0, _config->maxParticles));
    _live.reserve(most);
    // A pooled emitter is started again and again: its mesh is sized once, for the most it shows.
    mutableVertices().reserve(most * 4);
    // A particle is a quad of four vertices and two triangles: 100 particles need 400 vertices and
    // 600 indices.
    mutableIndices().reserve(most * 6);
}

ParticleSystem::~ParticleSystem() { clear(); }

void ParticleSystem::start(double duration) {
    _emitting = true;
    _completed = false;
    const double d = duration < 0 ? _config->duration : duration;
    // A config duration that is negative too means no limit: infinity less any step stays
    // infinity, so advanceTime does not end the emission.
    _emissionTime = d < 0 ? std::numeric_limits<double>::infinity() : d;
}

void ParticleSystem::stop(bool clearParticles) {
    _emitting = false;
    _emissionTime = 0;
    if (clearParticles) clear();
}

// The mesh is rewritten at once, so it shows no quads for slots that other systems may now
// acquire.
void ParticleSystem::clear() {
    for (int i : _live) _pool.release(i);
    _live.clear();
    writeMesh();
}

void ParticleSystem::reset() {
    stop(true);
    _frameTime = 0;
    _emitterX = _config->sourceX;
    _emitterY = _config->sourceY;
}

void ParticleSystem::dispose() {
    clear();
    Mesh::dispose();
}

// Fills a slot completely, since it may hold a dead particle's values. Rates are (end - start) /
// lifetime: size 10 to 20 over 2 seconds grows by 5 a second. A zero lifetime gives zero rates
// instead of a division by zero, and the caller releases that particle. The order of the spread
// calls fixes which random number each value gets, so reordering them changes a replay.
void ParticleSystem::emit(Particle& p) {
    const ParticleConfig& c = *_config;
    p.time = 0;
    p.total = std::max(0.0, c.lifespan + spread(c.lifespanVariance));
    p.x = _emitterX + spread(c.sourceVarianceX);
    p.y = _emitterY + spread(c.sourceVarianceY);
    // The emitter's own position, without the scatter given to x and y: radial and tangential
    // forces are measured from here even if the emitter moves later.
    p.startX = _emitterX;
    p.startY = _emitterY;
    const double angle = c.angle + spread(c.angleVariance);
    const double speed = c.speed + spread(c.speedVariance);
    p.vx = speed * std::cos(angle);
    p.vy = speed * std::sin(angle);
    p.emitRadius = c.maxRadius + spread(c.maxRadiusVariance);
    p.emitRadiusDelta = p.total > 0 ? (c.minRadius + spread(c.minRadiusVariance) - p.emitRadius) / p.total : 0;
    p.emitRotation = angle;
    p.emitRotationDelta = c.rotatePerSecond + spread(c.rotatePerSecondVariance);
    p.radialAcceleration = c.radialAcceleration + spread(c.radialAccelerationVariance);
    p.tangentialAcceleration = c.tangentialAcceleration + spread(c.tangentialAccelerationVariance);
    const double start = std::max(0.1, c.startSize + spread(c.startSizeVariance));
    const double end = std::max(0.1, c.endSize + spread(c.endSizeVariance));
    p.size = start;
    p.sizeDelta = p.total > 0 ? (end - start) / p.total : 0;
    p.rotation = c.startRotation + spread(c.startRotationVariance);
    const double endRotation = c.endRotation + spread(c.endRotationVariance);
    p.rotationDelta = p.total > 0 ? (endRotation - p.rotation) / p.total : 0;
    // Both ends are clamped before the rate is taken, so the fade stays in range. A start of 0.9
    // with a spread of 0.3 becomes 1, and fading to 0 over 2 seconds gives -0.5 a second.
    auto channel = [&](double s, double sv, double e, double ev, double& value, double& delta) {
        value = std::clamp(s + spread(sv), 0.0, 1.0);
        const double to = std::clamp(e + spread(ev), 0.0, 1.0);
        delta = p.total > 0 ? (to - value) / p.total : 0;
    };
    channel(c.startColor.r, c.startColorVariance.r, c.endColor.r, c.endColorVariance.r, p.r, p.dr);
    channel(c.startColor.g, c.startColorVariance.g, c.endColor.g, c.endColorVariance.g, p.g, p.dg);
    channel(c.startColor.b, c.startColorVariance.b, c.endColor.b, c.endColorVariance.b, p.b, p.db);
    channel(c.startColor.a, c.startColorVariance.a, c.endColor.a, c.endColorVariance.a, p.a, p.da);
}

void ParticleSystem::advance(Particle& p, double dt) {
    // Limited to the life that is left, so no value runs past its end.
    const double step = std::min(dt, p.total - p.time);
    p.time += step;
    const ParticleConfig& c = *_config;
    if (c.emitterType == 1) {
        p.emitRotation += p.emitRotationDelta * step;
        p.emitRadius += p.emitRadiusDelta * step;
        // Measured from the emitter's present position, so these particles follow it when it
        // moves. With the emitter at x = 100, rotation 0 and radius 50, the particle is at x = 50.
        p.x = _emitterX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = _emitterY - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const double dx = p.x - p.startX, dy = p.y - p.startY;
        // The floor avoids dividing by zero while a particle is still at its start point; there
        // the direction is zero and only gravity acts.
        const double dist = std::max(0.01, std::hypot(dx, dy));
        const double rx = dx / dist, ry = dy / dist;
        // The tangential direction is the radial one turned a quarter: (rx, ry) becomes (-ry, rx).
        const double ax = rx * p.radialAcceleration - ry * p.tangentialAcceleration + c.gravityX;
        const double ay = ry * p.radialAcceleration + rx * p.tangentialAcceleration + c.gravityY;
        p.vx += ax * step;
        p.vy += ay * step;
        p.x += p.vx * step;
        p.y += p.vy * step;
    }
    p.size += p.sizeDelta * step;
    p.rotation += p.rotationDelta * step;
    p.r += p.dr * step;
    p.g += p.dg * step;
    p.b += p.db * step;
    p.a += p.da * step;
}

void ParticleSystem::advanceTime(double dt) {
    // The negated test also rejects NaN. An infinite step would keep the emission loop below from
    // ending.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Age and drop the dead, keeping emission order.
    std::size_t kept = 0;
    // Compacts in place: kept never passes the read position. If 7 expires in {4, 7, 9}, the list
    // becomes {4, 9}.
    for (int index : _live) {
        Particle& p = _pool[index];
        if (p.time + dt < p.total) {
            advance(p, dt);
            _live[kept++] = index;
        } else {
            _pool.release(index);
        }
    }
    _live.resize(kept);
    if (_emitting && _config->lifespan > 0 && _config->maxParticles > 0) {
        const double interval = _config->lifespan / _config->maxParticles;
        _frameTime += dt;
        // With an interval of 0.02 and a step of 0.05 from zero, particles are emitted with 0.05,
        // 0.03 and 0.01 seconds already lived, which spaces them along their paths. The remaining
        // -0.01 delays the next one.
        while (_frameTime > 0) {
            if (static_cast<int>(_live.size()) < _config->maxParticles) {
                const int index = _pool.acquire();
                if (index >= 0) {
                    Particle& p = _pool[index];
                    emit(p);
                    if (p.total > 0) {
                        advance(p, std::min(_frameTime, p.total));
                        _live.push_back(index);
                    } else {
                        _pool.release(index);
                    }
                }
            }
            // Taken off even when nothing could be emitted: the loop still ends, and missed
            // particles do not burst out later.
            _frameTime -= interval;
        }
        _emissionTime -= dt;
        if (_emissionTime <= 0) stop();
    } else {
        _frameTime = 0;
    }
    writeMesh();
    // Completion is reported once per start. The flag is set and the system stopped before the
    // event goes out, so a listener may call start again without it being undone here.
    if (!_emitting && !_completed && _live.empty()) {
        _completed = true;
        if (autoClearOnComplete) stop(true);
        dispatchEventWith(COMPLETE);
    }
}

void ParticleSystem::writeMesh() {
    std::vector<MeshVertex>& verts = mutableVertices();
    std::vector<int>& idx = mutableIndices();
    verts.resize(_live.size() * 4);
    idx.resize(_live.size() * 6);
    const std::vector<TexturePtr>& frames = _config->frames;
    for (std::size_t k = 0; k < _live.size(); ++k) {
        const Particle& p = _pool[_live[k]];
        Point uv0{0, 0}, uv1{1, 1};
        double aspect = 1;
        if (!frames.empty() && texture()) {
            const double life = p.total > 0 ? p.time / p.total : 0;
            const auto n = frames.size();
            // The modulo repeats the animation: with 4 frames, 2 loops and life 0.6, 4.8 truncates
            // to 4 and wraps to frame 0.
            const std::size_t f = std::min(n - 1, static_cast<std::size_t>(life * n * _config->animationLoops) % n);
            uv0 = frames[f]->texCoords(0, 0);
            uv1 = frames[f]->texCoords(1, 1);
            aspect = frames[f]->width() > 0 ? frames[f]->height() / frames[f]->width() : 1;
        }
        // Size is the width, and the height follows the frame's proportions: size 10 with a 32 by
        // 16 frame gives 10 by 5.
        const double hw = p.size / 2, hh = p.size * aspect / 2;
        const double cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        // Packed as 0xRRGGBB: red 1, green 0.5 and blue 0 give 0xFF8000. The clamp absorbs
        // rounding drift from the added steps.
        const std::uint32_t rgb = (static_cast<std::uint32_t>(std::lround(std::clamp(p.r, 0.0, 1.0) * 255)) << 16) |
                                  (static_cast<std::uint32_t>(std::lround(std::clamp(p.g, 0.0, 1.0) * 255)) << 8) |
                                  static_cast<std::uint32_t>(std::lround(std::clamp(p.b, 0.0, 1.0) * 255));
        const float alpha = static_cast<float>(std::clamp(p.a, 0.0, 1.0));
        // The corners here, the texture coordinates in us and the indices in quad share one order
        // and must change together.
        const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
        const double us[4][2] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}};
        for (int c = 0; c < 4; ++c) {
            MeshVertex& v = verts[k * 4 + c];
            v.x = static_cast<float>(p.x + corners[c][0] * cs - corners[c][1] * sn);
            v.y = static_cast<float>(p.y + corners[c][0] * sn + corners[c][1] * cs);
            v.u = static_cast<float>(us[c][0]);
            v.v = static_cast<float>(us[c][1]);
            v.color = rgb;
            v.alpha = alpha;
        }
        // Indices count from the start of the whole mesh, so the second particle's triangles are
        // 4, 5, 6 and 5, 7, 6.
        const int b = static_cast<int>(k * 4);
        const int quad[6] = {b, b + 1, b + 2, b + 1, b + 3, b + 2};
        std::copy(quad, quad + 6, idx.begin() + static_cast<std::ptrdiff_t>(k * 6));
    }
}

bool ParticleSystem::getTweenProperty(std::string_view name, double& value) const {
    if (name == "emitterX") value = _emitterX;
    else if (name == "emitterY") value = _emitterY;
    else return Mesh::getTweenProperty(name, value);
    return true;
}

bool ParticleSystem::setTweenProperty(std::string_view name, double value) {
    if (name == "emitterX") _emitterX = value;
    else if (name == "emitterY") _emitterY = value;
    else return Mesh::setTweenProperty(name, value);
    return true;
}

// Without particles there are no vertices to measure, so the result is an empty rectangle at the
// emitter's position in the target space.
Rectangle ParticleSystem::getBounds(const DisplayObject* targetSpace) const {
    if (numVertices() == 0) {
        const Point p = getTransformationMatrix(targetSpace).transform({_emitterX, _emitterY});
        return {p.x, p.y, 0, 0};
    }
    return Mesh::getBounds(targetSpace);
}

} // namespace wsp
