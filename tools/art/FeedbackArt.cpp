/*
 * Paints one picture from back to front: sky, hills, stars, then sparkles, each layer covering the
 * ones before.
 */
#include "FeedbackArt.h"

#include <cmath>

#include "Brush.h"

namespace wsp::art::feedback {

using namespace sdf;

Canvas ratingPicture() {
    Canvas cv(420, 200);
    const D sky = box(210, 100, 204, 94, 22);
    brush::outline(cv, sky, 4, hex(0x8a5a2a));
    brush::vertical(cv, sky, hex(0x5ab0f0), hex(0xcdeeff), 6, 194);
    // Both hills are huge circles, cut to the sky's rounded frame.
    cv.fill(intersect(circle(210, 330, 220), sky), hex(0x6cc04a));
    cv.fill(intersect(circle(80, 300, 140), sky), hex(0x58a83c));
    // Five stars on an arc, the middle one the largest.
    for (int i = 0; i < 5; ++i) {
        // Runs from -2 to 2: the outer stars stand at x 62 and 358, 24 pixels lower than the
        // middle one, with radius 26 against its 34.
        const float t = static_cast<float>(i - 2);
        const float x = 210 + t * 74, y = 96 + t * t * 6, r = 34 - std::abs(t) * 4;
        const D shape = polygon(star(x, y, r, r * 0.45f, 5, -1.5707963f));
        brush::shadow(cv, shape, 3, 5);
        brush::outline(cv, shape, 3, hex(0x7a4a06));
        brush::jewel(cv, shape, hex(0xffc83a), r * 0.2f);
    }
    const float sparkles[][3] = {{40, 40, 10}, {380, 46, 12}, {120, 30, 8}};
    for (const auto& s : sparkles) brush::sparkle(cv, s[0], s[1], s[2]);
    return cv;
}

} // namespace wsp::art::feedback
