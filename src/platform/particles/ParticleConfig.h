#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "platform/display/Mesh.h"
#include "platform/texture/Texture.h"

namespace wsp {

class TextureAtlas;

struct ParticleColor {
    double r = 1, g = 1, b = 1, a = 1;
};

// An emitter description in the particle-designer XML format (root "particleEmitterConfig",
// numbers in "value", points in "x"/"y", colours in "red"/"green"/"blue"/"alpha"; element names
// are matched without regard to case, so the designer's "FinishParticleSizeVariance" is read)
// together with the textures its particles show. Angles are degrees in the file, radians here.
struct ParticleConfig {
    int emitterType = 0; // 0 gravity, 1 radial
    int maxParticles = 100;
    double duration = -1; // -1: until stopped
    double lifespan = 1, lifespanVariance = 0;
    double sourceX = 0, sourceY = 0, sourceVarianceX = 0, sourceVarianceY = 0;
    double angle = 0, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    double startSize = 10, startSizeVariance = 0, endSize = 10, endSizeVariance = 0;
    double startRotation = 0, startRotationVariance = 0, endRotation = 0, endRotationVariance = 0;
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    ParticleColor startColor, startColorVariance{0, 0, 0, 0}, endColor, endColorVariance{0, 0, 0, 0};
    BlendMode blend = BlendMode::Normal;
    // Texture animation: the particle walks its frames `animationLoops` times over its life.
    int animationLoops = 1;
    std::string firstFrame;
    // Frames in order (one texture when not animated), all regions of `texture`, the whole
    // uploaded image the particle mesh draws from.
    std::vector<TexturePtr> frames;
    TexturePtr texture;

    // Reads the XML. False with `error` set for text that is not an emitter description or holds
    // values out of range; unknown elements are ignored.
    bool parseXml(std::string_view xml, std::string* error = nullptr);
    // Frames from an atlas: from `firstFrame` on among names of its prefix (digits stripped), or
    // the single texture named `name` when there is no animation.
    void takeFrames(const TextureAtlas& atlas, const std::string& name = {});
};

} // namespace wsp
