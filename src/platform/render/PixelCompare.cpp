/*
 * Compares two RGBA images pixel by pixel, judging each pixel by its worst channel, and can paint
 * a picture of the differences. wellFormed checks both buffers first, so one index can then walk
 * them together within bounds.
 */
#include "platform/render/PixelCompare.h"

#include <algorithm>
#include <cstdlib>

namespace wsp {
namespace {

bool wellFormed(const PixelImage& image) {
    return !image.empty() && image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

} // namespace

PixelComparison comparePixels(const PixelImage& expected, const PixelImage& actual, int tolerance, bool makeDiff) {
    PixelComparison result;
    result.sizesMatch = wellFormed(expected) && wellFormed(actual) && expected.width == actual.width &&
                        expected.height == actual.height;
    // sizesMatch stays false here, so matches() fails although no differing pixel was counted.
    if (!result.sizesMatch) return result;
    if (makeDiff) result.diff = PixelImage{expected.width, expected.height, expected.rgba};
    const std::size_t count = static_cast<std::size_t>(expected.width) * expected.height;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = &expected.rgba[i * 4];
        const std::uint8_t* a = &actual.rgba[i * 4];
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(e[c] - a[c]));
        result.maxChannelDelta = std::max(result.maxChannelDelta, worst);
        // A difference equal to the tolerance passes: with tolerance 2, a delta of 2 is accepted
        // and 3 is counted.
        if (worst > tolerance) ++result.differingPixels;
        if (makeDiff) {
            std::uint8_t* d = &result.diff.rgba[i * 4];
            if (worst > tolerance) {
                d[0] = 255, d[1] = 0, d[2] = 0;
            } else {
                // Squeezes channels into 160 to 223, pale enough for the red to stand out.
                for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(d[c] / 4 + 160);
            }
            d[3] = 255;
        }
    }
    return result;
}

} // namespace wsp
