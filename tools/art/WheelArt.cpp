/*
 * Paints the wheel's parts from distance functions onto canvases of their own and adds them to an
 * atlas under fixed names. The helpers return finished canvases and touch no atlas, which lets the
 * big wheel and the small map button share one face routine. The sector pictures are the exception
 * to drawing from scratch: they scale icons found in `gui`, so those must be there before
 * drawWheelAtlas runs. Within a canvas the order of fills matters, as later ones cover earlier
 * ones.
 */
#include "WheelArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "Brush.h"
#include "Canvas.h"
#include "Sdf.h"

namespace wsp::art::wheel {

using namespace sdf;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
const Rgba GOLD = hex(0xf2c14e);
const Rgba GOLD_DARK = hex(0xa8711c);
const Rgba SECTOR_A = hex(0x7a4fc4);
const Rgba SECTOR_B = hex(0xf6e7c8);

// Ten wedges centred on multiples of a tenth of a turn from straight up, clockwise, and a gold rim
// wide enough for the lights to sit on.
Canvas face(int size, float rimInner, int sectors) {
    Canvas cv(size, size);
    // Leaves 4 pixels around the wheel. At size 540 the radius is 266, so an inner radius of 232
    // makes a rim 34 wide.
    const float c = static_cast<float>(size) / 2, r = c - 4;
    const float beta = 2 * PI / static_cast<float>(sectors);
    brush::shadow(cv, circle(c, c, r), 5, 8, 0.4f);
    cv.fill(circle(c, c, r), [c, rimInner](float x, float y, float) {
        const float d = std::hypot(x - c, y - c);
        // Darkens outwards over 30 pixels: halfway at 15 pixels from the inner edge, fully dark
        // from 30 on.
        if (d > rimInner) return mix(GOLD, GOLD_DARK, std::clamp((d - rimInner) / 30.0f, 0.0f, 1.0f));
        // The inner disc is left to the next fill.
        return Rgba{};
    });
    cv.fill(circle(c, c, rimInner), [c, beta, sectors, rimInner](float x, float y, float) {
        // Swapping the usual arguments and negating y makes 0 point straight up and the angle grow
        // clockwise, with y running down.
        float angle = std::atan2(x - c, -(y - c));
        if (angle < 0) angle += 2 * PI;
        // Half a wedge is added so that wedge 0 is centred on the top. With ten wedges of 36
        // degrees, 350 gives (350 + 18) / 36 = 10.2, so 10, and the remainder wraps it to wedge 0.
        const int k = static_cast<int>(std::floor((angle + beta / 2) / beta)) % sectors;
        const float d = std::hypot(x - c, y - c) / rimInner;
        // Colours alternate all the way round only for an even number of sectors; with an odd one
        // the first and last wedge would match.
        const Rgba base = k % 2 == 0 ? SECTOR_A : SECTOR_B;
        return shade(base, 0.25f * (1 - d));
    });
    // Gold spokes between the wedges.
    for (int k = 0; k < sectors; ++k) {
        // Spokes sit on the wedge borders, half a wedge off the centres: 18, 54, 90 degrees and so
        // on for ten. They are drawn after the wedges to cover the colour change.
        const float a = (static_cast<float>(k) + 0.5f) * beta;
        cv.fill(segment(c, c, c + rimInner * std::sin(a), c - rimInner * std::cos(a), 2.5f), GOLD);
    }
    cv.fill(ring(circle(c, c, rimInner), 2.5f), GOLD_DARK);
    return cv;
}

Canvas cap(int size) {
    Canvas cv(size, size);
    const float c = static_cast<float>(size) / 2;
    brush::shadow(cv, circle(c, c, c - 6), 3, 4);
    brush::jewel(cv, circle(c, c, c - 6), GOLD, 6);
    cv.fill(polygon(star(c, c, c * 0.55f, c * 0.24f, 5, -PI / 2)), hex(0xfff6c0));
    return cv;
}

// Points down into the wheel.
Canvas marker() {
    Canvas cv(64, 84);
    // At y = 40 the circle is about 20.8 wide to each side and the triangle 20, so the triangle's
    // corners hide inside it. One joined shape keeps the outline from running across the middle.
    const D pin = unite(circle(32, 28, 24), polygon({{12, 40}, {52, 40}, {32, 82}}));
    brush::shadow(cv, pin, 3, 4);
    brush::outline(cv, pin, 3, GOLD_DARK);
    brush::vertical(cv, pin, hex(0xff6a5a), hex(0xc42a2a), 4, 80);
    cv.fill(circle(32, 28, 9), hex(0xfff6c0));
    return cv;
}

Canvas light(bool on) {
    Canvas cv(34, 34);
    if (on) cv.fill(circle(17, 17, 16), hex(0xfff2a0, 0.55f), 6);
    // Canvas and bulb are the same size for both states, so swapping the pictures doesn't move the
    // lamp.
    const D bulb = circle(17, 17, 9);
    brush::outline(cv, bulb, 2, GOLD_DARK);
    cv.fill(bulb, on ? hex(0xfffbe0) : hex(0xb88a3a));
    if (on) brush::sparkle(cv, 17, 17, 12, 0.9f);
    return cv;
}

// A sector's picture: its reward icon on a soft disc, 92 pixels.
Canvas sectorPicture(const SpriteSet& gui, const std::string& icon) {
    Canvas cv(92, 92);
    cv.fill(circle(46, 46, 42), hex(0xffffff, 0.35f), 3);
    const Canvas& from = gui.find(icon).picture;
    // The longer side becomes 76: an icon of 100 by 50 is drawn 76 by 38, with its corner at (8,
    // 27).
    const float scale = 76.0f / static_cast<float>(std::max(from.width(), from.height()));
    cv.draw(from, 46 - from.width() * scale / 2, 46 - from.height() * scale / 2, scale);
    return cv;
}

} // namespace

void drawWheelAtlas(SpriteSet& wheel, const SpriteSet& gui) {
    wheel.add("wof_bg", face(540, 232, 10));
    wheel.add("wof_center", cap(96));
    wheel.add("wof_marker", marker());
    wheel.add("wof_flower", light(false));
    wheel.add("wof_flower_light", light(true));
    // In the order of the sectors' "image" names.
    const std::pair<const char*, const char*> pictures[] = {
        {"rewards/1", "gift_box"},         {"rewards/2", "life"},            {"rewards/3", "booster_1"},
        {"rewards/4", "start_booster_2"},  {"rewards/5", "booster_4"},       {"rewards/6", "booster_2"},
        {"rewards/7", "diamond"},          {"rewards/8", "start_booster_1"}, {"rewards/9", "start_booster_3"},
        {"rewards/10", "booster_3"},
    };
    for (const auto& [name, icon] : pictures) wheel.add(name, sectorPicture(gui, icon));
}

void drawWheelButton(SpriteSet& gui) {
    Canvas button(96, 96);
    brush::shadow(button, circle(48, 48, 42), 3, 5);
    // The same ten wedges in small: radius 44 with an inner radius of 34 leaves a rim of 10, so
    // the rim's gradient gets only a third of the way to dark.
    button.draw(face(96, 34, 10), 0, 0);
    button.fill(circle(48, 48, 10), GOLD);
    gui.add("wof_button", std::move(button));
    Canvas mark(36, 48);
    const D disc = box(18, 24, 16, 22, 14);
    brush::outline(mark, disc, 2.5f, hex(0x7a1010));
    mark.fill(disc, hex(0xe8323a));
    // The bar spans y 8 to 30 and the dot 33 to 41, which keeps a gap of 3 between them.
    mark.fill(box(18, 19, 3.5f, 11, 3), hex(0xffffff));
    mark.fill(circle(18, 37, 4), hex(0xffffff));
    gui.add("wof_exclamation", std::move(mark));
}

} // namespace wsp::art::wheel
