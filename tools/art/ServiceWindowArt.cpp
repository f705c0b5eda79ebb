/*
 * Draws the loading bar's pieces and two window pictures from distance shapes and brush calls.
 * drawServiceWindows builds each canvas in a lambda that is called on the spot and hands the
 * result to the sprite set, while the other two functions return their canvas to the caller. Later
 * calls paint over earlier ones, so the order of the statements is the stacking order.
 */
#include "ServiceWindowArt.h"

#include <array>
#include <cmath>

#include "Brush.h"

namespace wsp::art::service {

using namespace sdf;

void drawServiceWindows(SpriteSet& set) {
    set.add("preloader_bar_bg", [] {
        Canvas cv(540, 56);
        const D bar = box(270, 28, 262, 20, 20);
        brush::shadow(cv, bar, 3, 4);
        brush::outline(cv, bar, 3, hex(0x3a1a08));
        brush::vertical(cv, bar, hex(0x4a2a14), hex(0x6a4024), 8, 48);
        return cv;
    }());
    set.add("preloader_bar_filler", [] {
        Canvas cv(516, 36);
        // Spans 512 x 32, inside the background bar's 524 x 40, so a rim of the background can
        // show around the filler.
        const D bar = box(258, 18, 256, 16, 16);
        brush::vertical(cv, bar, hex(0xffd84a), hex(0xf08a1a), 2, 34);
        brush::gloss(cv, box(258, 11, 248, 4, 4), bar, 0.5f);
        return cv;
    }());
    set.add("preloader_hint_panel", [] {
        Canvas cv(620, 110);
        brush::panel(cv, 6, 6, 608, 98, 28, hex(0x2a1a48), 3);
        return cv;
    }());
}

Canvas noInternetPicture() {
    Canvas cv(256, 256);
    // A wedge with its tip on the dot's centre. Its flat top is 144 above the tip, beyond the
    // outer arc's reach of 112 + 10, so only the slanted sides cut the arcs.
    const D fan = polygon({{128, 184}, {0, 40}, {256, 40}});
    for (int i = 0; i < 3; ++i) cv.fill(intersect(ring(circle(128, 184, 40 + static_cast<float>(i) * 36), 10), fan), hex(0x8a8fa8));
    cv.fill(circle(128, 184, 16), hex(0x8a8fa8));
    cv.fill(segment(48, 48, 208, 208, 12), hex(0xe8323a));
    return cv;
}

Canvas hardUpdatePicture() {
    Canvas cv(480, 240);
    const D sky = box(240, 120, 234, 114, 24);
    brush::outline(cv, sky, 4, hex(0x8a5a2a));
    brush::vertical(cv, sky, hex(0x5ab0f0), hex(0xbde6ff), 6, 234);
    // Rays behind the gift.
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart, each 0.13 radians wide. The length of 300 exceeds the 275
        // or so to the card's farthest corner, so the ray ends stay hidden by the intersection
        // with the sky.
        const float a = static_cast<float>(i) * 3.14159265f / 6;
        const float x = 240 + std::cos(a) * 300, y = 150 + std::sin(a) * 300;
        const float x2 = 240 + std::cos(a + 0.13f) * 300, y2 = 150 + std::sin(a + 0.13f) * 300;
        cv.fill(intersect(polygon({{240, 150}, {x, y}, {x2, y2}}), sky), hex(0xffffff, 0.25f));
    }
    // The gift: an open box, its lid tipped back, coins jumping out.
    const D body = box(240, 180, 70, 44, 6);
    const D lid = rotate(box(232, 108, 80, 14, 5), 232, 108, -0.3f);
    // Shadow and outline take the union, so box and lid share one silhouette; each then gets its
    // own colour.
    brush::shadow(cv, unite(body, lid), 3, 6);
    brush::outline(cv, unite(body, lid), 3, hex(0x5a0a2a));
    brush::jewel(cv, body, hex(0xe8326a), 8);
    brush::jewel(cv, lid, hex(0xff4a82), 5);
    cv.fill(box(240, 180, 10, 44), hex(0xffd23a));
    // Centre x, centre y and radius; bevel and inner ring scale with the radius.
    const float coins[][3] = {{200, 110, 18}, {250, 84, 22}, {292, 116, 17}, {226, 60, 14}, {278, 50, 13}, {318, 80, 12}};
    for (const auto& c : coins) {
        const D disc = circle(c[0], c[1], c[2]);
        brush::outline(cv, disc, 2, hex(0x7a4a06));
        brush::jewel(cv, disc, hex(0xffc83a), c[2] * 0.2f);
        cv.fill(ring(circle(c[0], c[1], c[2] * 0.6f), 1.2f), hex(0xc88a1a));
    }
    for (const auto& s : {std::array<float, 3>{120, 70, 14}, {370, 150, 12}, {150, 180, 10}, {390, 60, 16}}) {
        brush::sparkle(cv, s[0], s[1], s[2]);
    }
    return cv;
}

} // namespace wsp::art::service
