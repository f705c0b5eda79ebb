/*
 * Paints the organizer book's sprites and hands each finished canvas to a sprite set under a fixed
 * name. Each helper opens its own canvas, describes its shapes as distance functions and paints
 * them back to front, so a later fill covers an earlier one. The helpers share nothing but the
 * colour constants. The flash movie is a separate path: it paints no pixels and describes
 * keyframes that refer to a sprite by its name.
 */
#include "OrganizerArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Brush.h"
#include "Canvas.h"
#include "Motions.h"
#include "MovieBuilder.h"
#include "Sdf.h"

namespace wsp::art::organizer {

using namespace sdf;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
const Rgba COVER = hex(0x6b3a1f);
const Rgba COVER_DARK = hex(0x4a2410);
const Rgba PAGE = hex(0xfbf1d8);
const Rgba PAGE_EDGE = hex(0xe6d3a8);
const Rgba GOLD = hex(0xf2c14e);
const Rgba GOLD_DARK = hex(0xa8711c);

// An open book seen from above, drawn at half size and shown twice as large: a leather cover and
// two cream pages with a shaded fold, the fold along the long side's middle.
Canvas book(int w, int h, bool foldVertical) {
    Canvas cv(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Half sizes 4 px short of the canvas leave a margin on each side for the outline and the
    // shadow.
    const D cover = box(fw / 2, fh / 2, fw / 2 - 4, fh / 2 - 4, 14);
    brush::shadow(cv, cover, 3, 6);
    brush::vertical(cv, cover, COVER, COVER_DARK, 0, fh);
    brush::outline(cv, cover, 2, hex(0x2e1608));
    const D pages = box(fw / 2, fh / 2, fw / 2 - 14, fh / 2 - 14, 8);
    cv.fill(pages, [fw, fh, foldVertical](float x, float y, float) {
        // Darker towards the fold, lighter at the outer edges.
        const float t = foldVertical ? std::abs(x - fw / 2) / (fw / 2) : std::abs(y - fh / 2) / (fh / 2);
        // The factor 3 confines the shading to the inner third of each page. In the 360 px wide
        // book t is |x - 180| / 180, so the full page colour is reached 60 px from the fold.
        return mix(PAGE_EDGE, PAGE, std::clamp(t * 3.0f, 0.0f, 1.0f));
    });
    brush::outline(cv, pages, 1.5f, PAGE_EDGE);
    if (foldVertical) {
        cv.fill(segment(fw / 2, 14, fw / 2, fh - 14, 1.2f), hex(0xb89a66));
    } else {
        cv.fill(segment(14, fh / 2, fw - 14, fh / 2, 1.2f), hex(0xb89a66));
    }
    // Gold corners on the cover.
    for (const auto& [cx, cy] : {std::pair{10.0f, 10.0f}, {fw - 10, 10.0f}, {10.0f, fh - 10}, {fw - 10, fh - 10}}) {
        cv.fill(circle(cx, cy, 5), GOLD);
    }
    return cv;
}

// A bookmark tab sticking out of the book's edge.
Canvas tab(bool selected) {
    Canvas cv(132, 64);
    const D shape = box(66, 32, 62, 28, 12);
    brush::shadow(cv, shape, 2, 4);
    const Rgba top = selected ? hex(0xffd66b) : hex(0xb98a5a);
    const Rgba bottom = selected ? hex(0xe89a2a) : hex(0x8a5a34);
    brush::vertical(cv, shape, top, bottom, 4, 60);
    brush::outline(cv, shape, 2.5f, selected ? GOLD_DARK : hex(0x5a3418));
    return cv;
}

Canvas row() {
    Canvas cv(560, 86);
    const D shape = box(280, 43, 276, 39, 14);
    brush::shadow(cv, shape, 2, 4, 0.25f);
    brush::vertical(cv, shape, hex(0xfffaf0), hex(0xf1e2c0), 4, 82);
    brush::outline(cv, shape, 2, hex(0xcfb07a));
    return cv;
}

Canvas plate() {
    Canvas cv(116, 56);
    const D shape = box(58, 28, 54, 24, 22);
    brush::shadow(cv, shape, 2, 3);
    brush::jewel(cv, shape, hex(0x59b84a), 5);
    brush::outline(cv, shape, 2, hex(0x2f6a22));
    return cv;
}

Canvas barBack() {
    Canvas cv(380, 36);
    const D shape = box(190, 18, 186, 15, 15);
    brush::shadow(cv, shape, 1, 3, 0.3f);
    cv.fill(shape, hex(0x7a5030));
    brush::outline(cv, shape, 2, hex(0x3e2410));
    return cv;
}

// 8 px smaller than barBack's canvas both ways (372 x 28 against 380 x 36), so centred on it the
// fill leaves 4 px free on each side. Change the two sizes together.
Canvas barFill() {
    Canvas cv(372, 28);
    const D shape = box(186, 14, 184, 12, 12);
    brush::vertical(cv, shape, hex(0xfff08a), hex(0xf0a020), 2, 26);
    brush::gloss(cv, box(186, 8, 176, 4, 4), shape, 0.5f);
    return cv;
}

Canvas cell() {
    Canvas cv(124, 124);
    const D outer = box(62, 62, 58, 58, 18);
    // Only the rim: the avatar shows through.
    cv.fill(ring(outer, 4.5f), GOLD_DARK);
    // Painted over the wider dark ring, so a line of dark gold stays visible along both sides of
    // the bright one.
    cv.fill(ring(outer, 2.5f), GOLD);
    return cv;
}

Canvas lockedCell() {
    Canvas cv(124, 124);
    const D outer = box(62, 62, 58, 58, 18);
    cv.fill(outer, hex(0xd9c8a4));
    brush::outline(cv, outer, 3, hex(0xa89068));
    return cv;
}

// A soft four-pointed star, white so the sparkle takes any light.
Canvas sparkle() {
    Canvas cv(48, 48);
    // The translucent glow goes down first, so the star on top keeps its full white.
    cv.fill(circle(24, 24, 14), hex(0xfff6c0, 0.45f), 8);
    cv.fill(polygon(star(24, 24, 22, 5, 4, -PI / 2)), hex(0xffffff));
    return cv;
}

} // namespace

// The wide book gets an upright fold and the tall one a level fold, so in both the fold crosses
// the longer side at its middle. The names are the keys the sprites are found by, so they must not
// change on their own.
void drawOrganizerGui(SpriteSet& gui) {
    gui.add("organizer_book_horizontal", book(360, 315, true));
    gui.add("organizer_book_vertical", book(315, 360, false));
    gui.add("organizer_tab", tab(false));
    gui.add("organizer_tab_selected", tab(true));
    gui.add("organizer_row_bg", row());
    gui.add("organizer_price_plate", plate());
    gui.add("organizer_bar_bg", barBack());
    gui.add("organizer_bar_fill", barFill());
    gui.add("organizer_cell", cell());
    gui.add("organizer_cell_locked", lockedCell());
    gui.add("character_win_2_1", sparkle());
}

// The sequence has to be open before the flash adds its keys, because keys belong to the sequence
// started last. The flash goes to layer 1, "over"; nothing is keyed on layer 0 here, and finish is
// given no still picture to end on.
Value flashMovie() {
    MovieBuilder m("qw_flash", {"art", "over"});
    m.sequence("Flash");
    motion::flash(m, 1, "fx_sparkle", 14, 1.6f);
    return m.finish(std::nullopt);
}

} // namespace wsp::art::organizer
