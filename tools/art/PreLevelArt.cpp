#include "PreLevelArt.h"

#include <cmath>

#include "Brush.h"
#include "Sdf.h"

namespace wsp::art::prelevel {

using namespace sdf;

namespace {

constexpr float PI = 3.14159265f;

void star(Canvas& cv, float x, float y, float r, Rgba base) {
    const D s = rounded(polygon(sdf::star(x, y, r, r * 0.48f, 5, -PI / 2)), 1.5f);
    brush::outline(cv, s, 2.5f, hex(0x7a4a06));
    brush::jewel(cv, s, base, r * 0.2f);
}

// A sky card behind each hint, so the three read as one set.
void card(Canvas& cv, Rgba top, Rgba bottom) {
    const D back = box(75, 75, 70, 70, 18);
    brush::outline(cv, back, 3, hex(0x8a5a2a));
    brush::vertical(cv, back, top, bottom, 6, 144);
}

} // namespace

Canvas starsHint(int index) {
    Canvas cv(150, 150);
    if (index == 1) {
        card(cv, hex(0x8fd4ff), hex(0xd8f2ff));
        // A level's round button on the map, its number plate, and the three stars above it.
        const D button = circle(75, 96, 36);
        brush::shadow(cv, button, 3, 5);
        brush::outline(cv, button, 3, hex(0x1a4a0a));
        brush::jewel(cv, button, hex(0x5ac23a), 7);
        cv.fill(box(75, 96, 18, 12, 5), hex(0xffffff, 0.85f));
        for (int i = 0; i < 3; ++i) star(cv, 41 + 34.0f * i, i == 1 ? 36 : 46, i == 1 ? 17 : 14, hex(0xffd23a));
    } else if (index == 2) {
        card(cv, hex(0xffd9a0), hex(0xfff2d8));
        // Stars flying on an arc into the counter's big star.
        for (int i = 0; i < 3; ++i) {
            const float a = PI * (0.9f + 0.22f * i);
            star(cv, 96 + std::cos(a) * 64, 98 + std::sin(a) * 64, 9 + 2.0f * i, hex(0xffe36a));
        }
        star(cv, 96, 96, 34, hex(0xffc21a));
        brush::sparkle(cv, 122, 54, 10);
        brush::sparkle(cv, 44, 118, 8);
    } else {
        card(cv, hex(0xd8b8ff), hex(0xf2e8ff));
        // The organizer: a purple book with a star on its cover, a quest tick beside it.
        const D book = box(70, 80, 40, 48, 8);
        brush::shadow(cv, book, 3, 5);
        brush::outline(cv, book, 3, hex(0x2a0a48));
        brush::jewel(cv, book, hex(0x8a3ad2), 6);
        cv.fill(box(34, 80, 5, 46, 2), hex(0xffd23a));
        star(cv, 72, 78, 20, hex(0xffd23a));
        const D tick = circle(116, 118, 20);
        brush::outline(cv, tick, 3, hex(0x1a4a0a));
        brush::jewel(cv, tick, hex(0x5ac23a), 4);
        cv.fill(unite(segment(106, 118, 113, 126, 3.5f), segment(113, 126, 127, 108, 3.5f)), hex(0xffffff));
    }
    return cv;
}

} // namespace wsp::art::prelevel
