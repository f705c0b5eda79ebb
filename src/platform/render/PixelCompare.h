#pragma once

#include "platform/render/IRenderBackend.h"

namespace wsp {

struct PixelComparison {
    bool sizesMatch = false;
    // Pixels where some channel differs by more than the tolerance.
    int differingPixels = 0;
    // Largest channel difference over the whole image.
    int maxChannelDelta = 0;
    // When asked for: differing pixels in red over a faded copy of `expected`.
    PixelImage diff;

    bool matches() const { return sizesMatch && differingPixels == 0; }
};

// Compares two frames channel by channel (alpha included). Images of different sizes, or with a
// pixel buffer that does not match their size, never match.
PixelComparison comparePixels(const PixelImage& expected, const PixelImage& actual, int tolerance,
                              bool makeDiff = false);

} // namespace wsp
