/*
 * Fills an emitter description from XML, then picks its textures from an atlas. parseXml() walks
 * the root's children once and writes each element it knows into its field, so a field whose
 * element is absent keeps the value it had. takeFrames() belongs after it, because it starts from
 * the firstFrame that the "animation" element supplies.
 */
#include "platform/particles/ParticleConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <pugixml.hpp>

#include "platform/texture/TextureAtlas.h"

namespace wsp {

namespace {
std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
constexpr double kDeg = std::numbers::pi / 180.0;
} // namespace

bool ParticleConfig::parseXml(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        if (error) *error = "particle config: not XML";
        return false;
    }
    const pugi::xml_node root = doc.child("particleEmitterConfig");
    if (!root) {
        if (error) *error = "particle config: no particleEmitterConfig element";
        return false;
    }
    // A non-finite number is replaced by 0 and remembered, so the clamps and casts below never see
    // NaN or infinity. The failure is reported after the loop, when fields have already been
    // overwritten; a config that failed this way holds a mix of old and new values.
    bool finiteValues = true;
    auto num = [&](const pugi::xml_node& n, const char* attr) {
        const double v = n.attribute(attr).as_double(0);
        if (!std::isfinite(v)) finiteValues = false;
        return std::isfinite(v) ? v : 0.0;
    };
    auto colour = [&](const pugi::xml_node& n) {
        // A missing channel reads as 0, alpha included, not as the struct's default of 1.
        return ParticleColor{num(n, "red"), num(n, "green"), num(n, "blue"), num(n, "alpha")};
    };
    // With no destination element, 771 stays and the blend is Normal.
    double blendSource = 770, blendDest = 771;
    for (const pugi::xml_node& n : root.children()) {
        const std::string key = lower(n.name());
        // Read for every child, even for those that use other attributes: a missing "value" gives
        // 0, but a non-finite one fails the parse even on an unknown element.
        const double v = num(n, "value");
        // The fraction is dropped, so 1.5 counts as radial; results other than 1 mean gravity.
        if (key == "emittertype") emitterType = static_cast<int>(v) == 1 ? 1 : 0;
        else if (key == "maxparticles") maxParticles = static_cast<int>(std::clamp(v, 0.0, 100000.0));
        else if (key == "duration") duration = v;
        else if (key == "particlelifespan") lifespan = std::max(0.0, v);
        else if (key == "particlelifespanvariance") lifespanVariance = v;
        else if (key == "sourceposition") { sourceX = num(n, "x"); sourceY = num(n, "y"); }
        else if (key == "sourcepositionvariance") { sourceVarianceX = num(n, "x"); sourceVarianceY = num(n, "y"); }
        else if (key == "angle") angle = v * kDeg;
        else if (key == "anglevariance") angleVariance = v * kDeg;
        else if (key == "speed") speed = v;
        else if (key == "speedvariance") speedVariance = v;
        else if (key == "gravity") { gravityX = num(n, "x"); gravityY = num(n, "y"); }
        else if (key == "radialacceleration") radialAcceleration = v;
        else if (key == "radialaccelvariance") radialAccelerationVariance = v;
        else if (key == "tangentialacceleration") tangentialAcceleration = v;
        else if (key == "tangentialaccelvariance") tangentialAccelerationVariance = v;
        else if (key == "startparticlesize") startSize = v;
        else if (key == "startparticlesizevariance") startSizeVariance = v;
        else if (key == "finishparticlesize") endSize = v;
        else if (key == "finishparticlesizevariance") endSizeVariance = v;
        else if (key == "rotationstart") startRotation = v * kDeg;
        else if (key == "rotationstartvariance") startRotationVariance = v * kDeg;
        else if (key == "rotationend") endRotation = v * kDeg;
        else if (key == "rotationendvariance") endRotationVariance = v * kDeg;
        else if (key == "maxradius") maxRadius = v;
        else if (key == "maxradiusvariance") maxRadiusVariance = v;
        else if (key == "minradius") minRadius = v;
        else if (key == "minradiusvariance") minRadiusVariance = v;
        else if (key == "rotatepersecond") rotatePerSecond = v * kDeg;
        else if (key == "rotatepersecondvariance") rotatePerSecondVariance = v * kDeg;
        else if (key == "startcolor") startColor = colour(n);
        else if (key == "startcolorvariance") startColorVariance = colour(n);
        else if (key == "finishcolor") endColor = colour(n);
        else if (key == "finishcolorvariance") endColorVariance = colour(n);
        else if (key == "blendfuncsource" || key == "blendfuncdestination") {
            // The factor may be written as a name or a number: "ONE" and "1" both give 1. Any
            // other text falls back to its numeric reading.
            const std::string text = n.attribute("value").as_string();
            const double code = text == "ONE" ? 1 : text == "SOURCE_ALPHA" ? 770 : text == "ONE_MINUS_SOURCE_ALPHA" ? 771 : v;
            (key == "blendfuncsource" ? blendSource : blendDest) = code;
        } else if (key == "animation") {
            // Clamping before the cast keeps the value within int. A missing or zero count becomes
            // 1, and 5000 becomes 1000.
            animationLoops = std::max(1, static_cast<int>(std::clamp(num(n.child("loops"), "value"), 0.0, 1000.0)));
            firstFrame = n.child("firstFrame").attribute("value").as_string();
        }
    }
    if (!finiteValues) {
        if (error) *error = "particle config: a value is not a finite number";
        return false;
    }
    // The destination factor alone decides: 1 gives Add, and everything else gives Normal.
    blend = blendDest == 1 ? BlendMode::Add : BlendMode::Normal;
    (void)blendSource;
    return true;
}

void ParticleConfig::takeFrames(const TextureAtlas& atlas, const std::string& name) {
    // Cleared first, so a second call replaces the frames instead of appending.
    frames.clear();
    texture = atlas.texture();
    if (!firstFrame.empty()) {
        // For "spark03" the prefix is "spark"; if the atlas lists spark01 to spark05, the frames
        // are 03, 04 and 05, in the order getNames() returns them.
        std::string prefix = firstFrame;
        while (!prefix.empty() && std::isdigit(static_cast<unsigned char>(prefix.back()))) prefix.pop_back();
        const std::vector<std::string> names = atlas.getNames(prefix);
        // When firstFrame is not among the names, the loop adds nothing and the single texture
        // below is tried.
        const auto from = std::find(names.begin(), names.end(), firstFrame);
        for (auto it = from; it != names.end(); ++it) frames.push_back(atlas.getTexture(*it));
    }
    // Also reached when an animation found no frames. A null texture is not stored, so frames can
    // still be empty on return.
    if (frames.empty() && !name.empty()) {
        if (TexturePtr t = atlas.getTexture(name)) frames.push_back(std::move(t));
    }
}

} // namespace wsp
