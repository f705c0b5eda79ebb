/*
 * Maps filter names to factories that read a settings value and build the filter. Checking is
 * split: the helpers here refuse values of the wrong kind, while the filters' own constructors
 * refuse those out of range. Both report a FilterError, so a caller of make has one error type to
 * handle for bad settings.
 */
#include "platform/filters/FilterRegistry.h"

#include "platform/core/RgbColor.h"

#include <algorithm>
#include <cmath>

#include "platform/filters/ColorFilter.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/filters/FilterError.h"
#include "platform/filters/GlowFilter.h"

namespace wsp {

namespace {

[[noreturn]] void fail(const std::string& filter, const std::string& what) {
    throw FilterError(filter + " filter: " + what);
}

// Only a null value takes the fallback; a value of another kind, such as a string, is an error and
// is not replaced by the default.
double number(const std::string& filter, const Value& settings, const char* key, double fallback) {
    const Value& v = settings[key];
    if (v.isNull()) return fallback;
    if (!v.isNumber() || !std::isfinite(v.asNumber())) fail(filter, std::string("\"") + key + "\" must be a number");
    return v.asNumber();
}

std::uint32_t color(const std::string& filter, const Value& settings, const char* key, std::uint32_t fallback) {
    const Value& v = settings[key];
    if (v.isNull()) return fallback;
    if (const auto rgb = parseRgbColor(v)) return *rgb;
    // fail never returns, which is why no return follows it.
    fail(filter, std::string("\"") + key + "\" must be a colour (\"#RRGGBB\" or a number)");
}

} // namespace

FilterRegistry::FilterRegistry() {
    registerFilter("dropShadow", [](const Value& s) {
        const std::string f = "dropShadow";
        DropShadowFilter::Settings d;
        // The fresh Settings object supplies each fallback, so the defaults live in the filter's
        // struct alone.
        d.distance = number(f, s, "distance", d.distance);
        d.angle = number(f, s, "angle", d.angle);
        d.color = color(f, s, "color", d.color);
        d.alpha = number(f, s, "alpha", d.alpha);
        d.blur = number(f, s, "blur", d.blur);
        d.strength = number(f, s, "strength", d.strength);
        return std::make_shared<DropShadowFilter>(d);
    });
    registerFilter("glow", [](const Value& s) {
        const std::string f = "glow";
        GlowFilter::Settings g;
        g.color = color(f, s, "color", g.color);
        g.alpha = number(f, s, "alpha", g.alpha);
        g.blur = number(f, s, "blur", g.blur);
        g.strength = number(f, s, "strength", g.strength);
        return std::make_shared<GlowFilter>(g);
    });
    registerFilter("colorMatrix", [](const Value& s) {
        const Value& m = s["matrix"];
        // The length is settled before the loop, which then reads exactly 20 entries.
        if (!m.isArray() || m.size() != ColorMatrix::kSize) fail("colorMatrix", "\"matrix\" must be an array of 20 numbers");
        ColorMatrix::Values values{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Only the kind is tested here; the ColorMatrixFilter constructor refuses values that
            // are not finite or exceed its range.
            if (!m[i].isNumber()) fail("colorMatrix", "\"matrix\" must hold numbers only");
            values[i] = m[i].asNumber();
        }
        return std::make_shared<ColorMatrixFilter>(values);
    });
    registerFilter("color", [](const Value& s) {
        return std::make_shared<ColorFilter>(color("color", s, "color", 0xFFFFFF), number("color", s, "alpha", 1));
    });
}

const FilterRegistry& FilterRegistry::standard() {
    // Built on the first call and shared from then on. It is const, so filters can be added only
    // to a registry of one's own.
    static const FilterRegistry registry;
    return registry;
}

void FilterRegistry::registerFilter(const std::string& name, Factory factory) { _factories[name] = std::move(factory); }

std::vector<std::string> FilterRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : _factories) out.push_back(name);
    // The map has no fixed order, so sorting keeps the list the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

DisplayFilterPtr FilterRegistry::make(const std::string& name, const Value& settings) const {
    const auto it = _factories.find(name);
    if (it == _factories.end()) throw FilterError("unknown filter \"" + name + "\"");
    // Null is let through to the factory as well as an object; anything else stops here.
    if (!settings.isNull() && !settings.isObject()) fail(name, "the settings must be an object");
    DisplayFilterPtr filter = it->second(settings);
    // A registered factory may return an empty pointer; refusing it here means callers always get
    // a filter or an exception.
    if (!filter) fail(name, "the factory made nothing");
    return filter;
}

} // namespace wsp
