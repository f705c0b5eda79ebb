/*
 * Fills a name-to-curve map with the easing functions below and lets callers add or replace
 * entries. Lookups hand out pointers into the map, which stay valid because std::map nodes don't
 * move and nothing here erases one.
 */
#include "platform/anim/Transitions.h"

#include <utility>

namespace wsp {

namespace {

constexpr double kBack = 1.70158;

double easeIn(double p) { return p * p * p; }
double easeOut(double p) {
    const double q = p - 1.0;
    return q * q * q + 1.0;
}
double easeInOut(double p) {
    // Each half runs at double speed and half height: 0.25 gives 0.5 * 0.125 = 0.0625, and 0.75
    // gives 0.5 * 0.875 + 0.5 = 0.9375.
    return p < 0.5 ? 0.5 * easeIn(p * 2.0) : 0.5 * easeOut(p * 2.0 - 1.0) + 0.5;
}
double easeInBack(double p) { return p * p * ((kBack + 1.0) * p - kBack); }
double easeOutBack(double p) {
    const double q = p - 1.0;
    return q * q * ((kBack + 1.0) * q + kBack) + 1.0;
}
// Four arcs that meet at 1. In the second, p is measured from its middle, 1.5 / w, where the value
// dips to 0.75; at either edge 7.5625 * (0.5 / 2.75)^2 adds the missing 0.25.
double easeOutBounce(double p) {
    constexpr double s = 7.5625;
    constexpr double w = 2.75;
    if (p < 1.0 / w) return s * p * p;
    if (p < 2.0 / w) {
        p -= 1.5 / w;
        return s * p * p + 0.75;
    }
    if (p < 2.5 / w) {
        p -= 2.25 / w;
        return s * p * p + 0.9375;
    }
    p -= 2.625 / w;
    return s * p * p + 0.984375;
}
double easeInQuadratic(double p) { return p * p; }
double easeOutQuadratic(double p) { return -p * (p - 2.0); }
double easeInOutQuadratic(double p) { return p < 0.5 ? 2.0 * p * p : -2.0 * p * p + 4.0 * p - 1.0; }

} // namespace

Transitions::Transitions() {
    add(std::string(kLinear), [](double p) { return p; });
    add("easeIn", easeIn);
    add("easeOut", easeOut);
    add("easeInOut", easeInOut);
    add("easeInBack", easeInBack);
    add("easeOutBack", easeOutBack);
    add("easeOutBounce", easeOutBounce);
    add("easeInQuadratic", easeInQuadratic);
    add("easeOutQuadratic", easeOutQuadratic);
    add("easeInOutQuadratic", easeInOutQuadratic);
    // Has to follow the add of kLinear, since linear() dereferences this pointer.
    _linear = find(kLinear);
}

void Transitions::add(std::string name, TransitionFunc curve) {
    // Calling an empty std::function throws, so one is ignored and a curve already under that name
    // stays.
    if (!curve) return;
    auto it = _curves.find(name);
    if (it != _curves.end()) {
        it->second = std::move(curve);
    } else {
        _curves.emplace(std::move(name), std::move(curve));
    }
}

const TransitionFunc* Transitions::find(std::string_view name) const {
    auto it = _curves.find(name);
    return it == _curves.end() ? nullptr : &it->second;
}

} // namespace wsp
