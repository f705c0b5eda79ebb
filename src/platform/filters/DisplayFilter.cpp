#include "platform/filters/DisplayFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wsp {

void DisplayFilter::addSpread(std::vector<FilterPass>& passes, double cx, double cy, double radius, unsigned rgb,
                              double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha <= 0) return;
    if (!(radius >= 0.5)) {
        passes.push_back({cx, cy, ColorMatrix::fill(rgb, alpha)});
        return;
    }
    // Two rings, the inner one turned half a step, so the rim fades over the whole radius.
    constexpr int kRing = 8;
    constexpr int kCopies = 2 * kRing + 1;
    // A full alpha would make every copy opaque and the rim hard; stop just short of it.
    const double target = std::min(alpha, 0.98);
    const double each = 1.0 - std::pow(1.0 - target, 1.0 / kCopies);
    const double outer = radius / 2;
    passes.push_back({cx, cy, ColorMatrix::fill(rgb, each)});
    for (int ring = 0; ring < 2; ++ring) {
        const double r = ring == 0 ? outer / 2 : outer;
        const double turn = ring == 0 ? std::numbers::pi / kRing : 0.0;
        for (int i = 0; i < kRing; ++i) {
            const double a = 2 * std::numbers::pi * i / kRing + turn;
            passes.push_back({cx + r * std::cos(a), cy + r * std::sin(a), ColorMatrix::fill(rgb, each)});
        }
    }
}

} // namespace wsp
