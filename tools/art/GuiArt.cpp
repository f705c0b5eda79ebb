/*
 * Paints the game's interface pictures in code and files them by name in the caller's SpriteSet.
 * The small functions build one Canvas apiece from shapes of type D, which are distance functions
 * that are negative inside the shape, and the draw functions choose sizes and colours and add the
 * results under fixed names. Within a picture the order of calls is the stacking order, commonly
 * shadow, outline, body and then details, so moving a line changes what covers what. Coordinates
 * are pixels with y growing downwards, and many icons are laid out on a 64-unit grid multiplied by
 * a scale s. The draw functions read nothing back from the set, so they don't depend on each
 * other's pictures.
 */
#include "GuiArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "Brush.h"
#include "SaleArt.h"
#include "ChipArt.h"

namespace wsp::art::gui {

using namespace sdf;

namespace {

// Builds the wide pill button in its raised or pressed state. The canvas size is the same for
// both, so the two pictures can be swapped in place, and the margins around the body leave room
// for the outline, the lip and the shadow.
Canvas button(int w, int h, Rgba base, TextPainter* text, const std::string& caption, bool pressed) {
    Canvas cv(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Pressing moves the body down by half of dy, 1.5 pixels, while the caption and gloss move by
    // the full 3. The lip is shifted by 3 - dy, so it shows 3 pixels below a raised face and lies
    // wholly behind a pressed one.
    const float dy = pressed ? 3 : 0;
    // box takes a centre, half extents and a corner radius. The radius equals the half height,
    // which makes the ends round: at a height of 86 both are 36.
    const D body = box(fw / 2, fh / 2 + dy / 2, fw / 2 - 5, fh / 2 - 7, (fh - 14) / 2);
    brush::shadow(cv, body, pressed ? 1.5f : 4, 4);
    brush::outline(cv, body, 3, shade(base, -0.65f));
    // The lower lip gives the button its thickness.
    cv.fill(shift(body, 0, 3 - dy), shade(base, -0.35f));
    brush::vertical(cv, body, shade(base, 0.3f), shade(base, -0.1f), 0, fh);
    brush::gloss(cv, box(fw / 2, fh * 0.3f + dy, fw / 2 - 14, fh * 0.14f, fh * 0.14f), body, 0.45f);
    // The painter may be null, as it is for playButtonFace, so it has to be tested before use. An
    // empty caption skips the text as well and leaves a plain face.
    if (text != nullptr && !caption.empty()) {
        // The letter size follows the height and is cut to a whole number: a height of 96 gives
        // 36.48, so 36. The text's y is then 48 + 36 * 0.36 = 60.96 on a raised button, below the
        // middle so that the letters look centred.
        const int px = static_cast<int>(fh * 0.38f);
        text->draw(cv, caption, fw / 2, fh / 2 + static_cast<float>(px) * 0.36f + dy, px, hex(0xffffff), hex(0xfff2d0), shade(base, -0.7f), 2.5f);
    }
    return cv;
}

// Builds a round button and lets the caller paint the sign on it. The glyph gets the canvas, the
// centre and the face radius, and should size itself from that radius so one sign works at several
// button sizes. For size 72 the centre is 36 and the radius 30. The glyph must hold a callable,
// because calling an empty std::function throws.
Canvas roundButton(int size, Rgba base, const std::function<void(Canvas&, float, float, float)>& glyph) {
    Canvas cv(size, size);
    const float c = static_cast<float>(size) / 2, r = c - 6;
    const D body = circle(c, c, r);
    brush::shadow(cv, body, 3, 4);
    brush::outline(cv, body, 3, shade(base, -0.65f));
    cv.fill(shift(body, 0, 3), shade(base, -0.35f));
    brush::vertical(cv, body, shade(base, 0.3f), shade(base, -0.1f), c - r, c + r);
    // The glyph goes on after the face and before the gloss, so the highlight passes over the sign
    // too.
    glyph(cv, c, c, r);
    brush::gloss(cv, ellipse(c, c - r * 0.55f, r * 0.6f, r * 0.25f), body, 0.4f);
    return cv;
}

Canvas window(int w, int h) {
    Canvas cv(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    brush::panel(cv, 8, 8, fw - 16, fh - 16, 28, hex(0x6a4ab0), 4);
    // The inner page sits 14 pixels below the middle to leave more frame at the top, where a
    // header can lie. In a 620 by 440 window it runs from x 30 to 590 and from y 64 to 404, so 64
    // pixels stay free above it and 36 below.
    const D inner = box(fw / 2, fh / 2 + 14, fw / 2 - 30, fh / 2 - 50, 18);
    // The dark shape is 2 pixels larger than the page and is painted first, so what remains
    // visible of it is a thin rim.
    cv.fill(grow(inner, 2), hex(0x3a2470));
    brush::vertical(cv, inner, hex(0xfff6e6), hex(0xf2e0c8), 0, fh);
    for (float x : {24.0f, fw - 24.0f}) {
        for (float y : {24.0f, fh - 24.0f}) brush::sparkle(cv, x, y, 7, 0.8f);
    }
    return cv;
}

Canvas ribbon(int w, int h, Rgba base) {
    Canvas cv(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The corners run clockwise from the top left. The middle point at either end lies 16 pixels
    // further in than the corners, at x 26 and fw - 26, which cuts the swallowtail notches.
    const D band = polygon({{10, 10}, {fw - 10, 10}, {fw - 26, fh / 2}, {fw - 10, fh - 10}, {10, fh - 10}, {26, fh / 2}});
    brush::shadow(cv, band, 3, 4);
    brush::outline(cv, band, 3, shade(base, -0.65f));
    brush::vertical(cv, band, shade(base, 0.3f), shade(base, -0.15f), 10, fh - 10);
    return cv;
}


Canvas starIcon(int size, Rgba base) {
    Canvas cv(size, size);
    const float c = static_cast<float>(size) / 2;
    // The start angle of -PI / 2 puts the first point straight up, since y grows downwards. At
    // size 64 the points reach 28 pixels from the centre and the notches lie at 13.44. The outline
    // widths here are fixed in pixels and don't grow with the size, unlike those of the icons on
    // the 64-unit grid.
    const D s = rounded(polygon(sdf::star(c, c + 1, c - 4, (c - 4) * 0.48f, 5, -PI / 2)), 2);
    brush::shadow(cv, s, 2, 3);
    brush::outline(cv, s, 2.2f, shade(base, -0.65f));
    brush::jewel(cv, s, base, c * 0.2f);
    brush::gloss(cv, ellipse(c - c * 0.2f, c - c * 0.35f, c * 0.3f, c * 0.15f), s, 0.6f);
    return cv;
}

Canvas coin(int size) {
    Canvas cv(size, size);
    const float c = static_cast<float>(size) / 2;
    const D disc = circle(c, c, c - 4);
    brush::shadow(cv, disc, 2, 3);
    brush::outline(cv, disc, 2.2f, hex(0x7a4a06));
    brush::jewel(cv, disc, hex(0xffc83a), c * 0.18f);
    // The ring and the small star are painted over the finished disc, and their radii are
    // fractions of c, so the relief keeps its proportions at other sizes.
    cv.fill(ring(circle(c, c, c * 0.6f), 1.2f), hex(0xc88a1a));
    cv.fill(polygon(sdf::star(c, c, c * 0.38f, c * 0.16f, 5, -PI / 2)), hex(0xfff2a0));
    return cv;
}

Canvas diamondIcon(int size) {
    Canvas cv(size, size);
    // One unit of the 64-unit grid in pixels. Every coordinate and width below is multiplied by
    // it, so a new number without s would be right at size 64 alone.
    const float s = static_cast<float>(size) / 64;
    const D d = polygon({{14 * s, 22 * s}, {22 * s, 10 * s}, {42 * s, 10 * s}, {50 * s, 22 * s}, {32 * s, 54 * s}});
    brush::shadow(cv, d, 2 * s, 3 * s);
    brush::outline(cv, d, 2.2f * s, hex(0x0a3a6a));
    brush::jewel(cv, d, hex(0x4ac8ff), 4 * s);
    // Two half-transparent facets give the stone its cut. The darker one runs from the wide line
    // at y 22 to the bottom tip and the lighter one fills the middle of the crown. Both need the
    // body under them, as its colour shows through.
    cv.fill(polygon({{14 * s, 22 * s}, {50 * s, 22 * s}, {32 * s, 54 * s}}), hex(0x2a9ae0, 0.5f));
    cv.fill(polygon({{22 * s, 22 * s}, {32 * s, 10 * s}, {42 * s, 22 * s}}), hex(0xc8f4ff, 0.7f));
    brush::sparkle(cv, 40 * s, 16 * s, 6 * s);
    return cv;
}

Canvas lock(int size) {
    Canvas cv(size, size);
    const float s = static_cast<float>(size) / 64;
    // The shackle is painted before the body, which then hides its lower part: the shackle's box
    // spans y 8 to 36 and the body starts at y 25.
    cv.fill(ring(box(32 * s, 22 * s, 11 * s, 14 * s, 11 * s), 3.5f * s), hex(0x8a8fa0));
    const D body = box(32 * s, 40 * s, 20 * s, 15 * s, 4 * s);
    brush::outline(cv, body, 2 * s, hex(0x5a3a06));
    brush::jewel(cv, body, hex(0xf4c23a), 4 * s);
    cv.fill(circle(32 * s, 38 * s, 4 * s), hex(0x5a3a06));
    return cv;
}

Canvas check(int size) {
    Canvas cv(size, size);
    const float s = static_cast<float>(size) / 64;
    const D disc = circle(32 * s, 32 * s, 27 * s);
    brush::outline(cv, disc, 2.2f * s, hex(0x1a5a12));
    brush::jewel(cv, disc, hex(0x4ad040), 5 * s);
    // The two strokes share the point (28, 42), so the tick has no gap at its corner.
    cv.fill(unite(segment(19 * s, 33 * s, 28 * s, 42 * s, 4.5f * s), segment(28 * s, 42 * s, 45 * s, 22 * s, 4.5f * s)), hex(0xffffff));
    return cv;
}

Canvas gift(int size) {
    Canvas cv(size, size);
    const float s = static_cast<float>(size) / 64;
    const D body = box(32 * s, 40 * s, 22 * s, 17 * s, 3 * s);
    const D lid = box(32 * s, 22 * s, 25 * s, 6 * s, 3 * s);
    // The shadow and outline are made from the joined body and lid, so no dark line is drawn
    // between them. The two parts are then painted one by one, the lid last because it overlaps
    // the top of the body.
    brush::shadow(cv, unite(body, lid), 2 * s, 3 * s);
    brush::outline(cv, unite(body, lid), 2 * s, hex(0x5a0a2a));
    brush::jewel(cv, body, hex(0xe8326a), 4 * s);
    brush::jewel(cv, lid, hex(0xff4a82), 3 * s);
    cv.fill(box(32 * s, 38 * s, 4 * s, 22 * s), hex(0xffd23a));
    cv.fill(unite(ellipse(24 * s, 12 * s, 8 * s, 5 * s), ellipse(40 * s, 12 * s, 8 * s, 5 * s)), hex(0xffd23a));
    return cv;
}

// The map's organizer button: a purple magic book with a star on its cover, seen a little from
// the side so its pages show.
Canvas organizerBook(int size) {
    Canvas cv(size, size);
    const float s = static_cast<float>(size) / 96;
    // The pages' box is set 6 units to the right of the cover's and 4 lower. The cover is painted
    // later and ends at x 74, so the pages show as a strip from 74 to 80 on the right and from 82
    // to 84 at the bottom.
    const D pages = box(50 * s, 52 * s, 30 * s, 32 * s, 4 * s);
    const D cover = box(44 * s, 48 * s, 30 * s, 34 * s, 5 * s);
    brush::shadow(cv, unite(pages, cover), 3 * s, 4 * s);
    brush::outline(cv, unite(pages, cover), 2.5f * s, hex(0x2a1450));
    cv.fill(pages, hex(0xfff2d8));
    for (int i = 1; i <= 3; ++i) cv.fill(box(74 * s, (34 + static_cast<float>(i) * 9) * s, 1.2f * s, 3 * s), hex(0xd8c8a8));
    brush::jewel(cv, cover, hex(0x7a4ad0), 5 * s);
    cv.fill(box(17 * s, 48 * s, 3 * s, 32 * s, 1.5f * s), hex(0x4a2490));
    // The star is drawn at 40 units and placed by its top left corner, so its centre falls at (45,
    // 48), close to the cover's centre at (44, 48). The size is cut to whole pixels, 40 at the
    // size of 96.
    cv.draw(starIcon(static_cast<int>(40 * s), hex(0xffd23a)), 25 * s, 28 * s);
    return cv;
}

// The count badge on the organizer button: a red disc with a light rim.
Canvas badge(int size) {
    Canvas cv(size, size);
    const float c = static_cast<float>(size) / 2;
    const D disc = circle(c, c, c - 3);
    brush::outline(cv, disc, 2.5f, hex(0xffffff));
    brush::jewel(cv, disc, hex(0xe8323a), 3);
    return cv;
}

Canvas hand(int size) {
    Canvas cv(size, size);
    const float s = static_cast<float>(size) / 64;
    const D finger = box(26 * s, 20 * s, 6 * s, 16 * s, 6 * s);
    const D palm = box(34 * s, 44 * s, 16 * s, 14 * s, 8 * s);
    // Finger, palm and knuckles become one shape before any painting, so a single outline runs
    // round the whole hand and no seams show inside it.
    const D all = unite(finger, unite(palm, unite(circle(38 * s, 32 * s, 6 * s), circle(48 * s, 34 * s, 5.5f * s))));
    brush::shadow(cv, all, 2 * s, 3 * s);
    brush::outline(cv, all, 2.2f * s, hex(0x6a3a1a));
    brush::jewel(cv, all, hex(0xffd0a8), 3 * s);
    return cv;
}

// The ripple under a tapping tutorial hand: a soft white ring, faded by the overlay as it grows.
Canvas ripple(int size) {
    Canvas cv(size, size);
    const float c = static_cast<float>(size) / 2, r = c * 0.78f, w = c * 0.09f;
    // A ring written out as a distance: how far the point lies from the circle of radius r, less
    // half the band's width w. It is negative within the band. At size 96 the circle is at 37.44
    // and the band ends at 41.76, inside the half size of 48. The second fill does the same with a
    // thinner band at 0.72 of the radius.
    cv.fill([c, r, w](float x, float y) { return std::fabs(std::hypot(x - c, y - c) - r) - w; }, hex(0xffffff), 1.5f);
    cv.fill([c, r, w](float x, float y) { return std::fabs(std::hypot(x - c, y - c) - r * 0.72f) - w * 0.5f; },
            hex(0xfff2c0, 0.7f), 1.5f);
    return cv;
}

Canvas arrow(int size) {
    Canvas cv(size, size);
    const float s = static_cast<float>(size) / 64;
    // The first corner is the tip at (32, 60), so the arrow points down; the shaft is the 20-unit
    // strip between x 22 and 42.
    const D a = polygon({{32 * s, 60 * s}, {8 * s, 32 * s}, {22 * s, 32 * s}, {22 * s, 6 * s}, {42 * s, 6 * s}, {42 * s, 32 * s}, {56 * s, 32 * s}});
    brush::shadow(cv, a, 2 * s, 3 * s);
    brush::outline(cv, a, 2.5f * s, hex(0x7a2a06));
    brush::vertical(cv, a, hex(0xffe04a), hex(0xff8a1a), 6 * s, 60 * s);
    return cv;
}

Canvas solid(int w, int h, Rgba c) {
    Canvas cv(w, h);
    // A constant distance of -10 puts every pixel well inside the shape, so the colour reaches the
    // canvas edges with no softened border.
    cv.fill([](float, float) { return -10.0f; }, c);
    return cv;
}

Canvas beams(int size) {
    Canvas cv(size, size);
    const float c = static_cast<float>(size) / 2;
    // Twelve wedges stand 30 degrees apart, and each is 0.26 radians wide, about 15 degrees, so
    // beams and gaps are nearly equal. The far corners lie on the circle of radius c, which keeps
    // the wedges within the canvas.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * PI / 6;
        // The colour is worked out per pixel here: the opacity is 0.6 at the centre, 0.3 halfway
        // out and 0 at distance c, so the beams fade away before the picture ends.
        cv.fill(polygon({{c, c}, {c + c * std::cos(a - 0.13f), c + c * std::sin(a - 0.13f)}, {c + c * std::cos(a + 0.13f), c + c * std::sin(a + 0.13f)}}),
                [&](float x, float y, float) { return hex(0xfff2a0, 0.6f * (1 - std::hypot(x - c, y - c) / c)); });
    }
    return cv;
}

Canvas goal(Canvas picture) {
    Canvas cv(72, 72);
    cv.fill(circle(36, 36, 32), hex(0xffffff, 0.25f), 3);
    // Centres the picture at 0.8 of its size, since half of the scaled width is 0.4 of the full
    // one. A picture 80 pixels wide becomes 64 and starts at x 4.
    cv.draw(picture, 36 - static_cast<float>(picture.width()) * 0.4f, 36 - static_cast<float>(picture.height()) * 0.4f, 0.8f);
    return cv;
}

Canvas hammer(float s) {
    Canvas cv(static_cast<int>(64 * s), static_cast<int>(64 * s));
    // Handle and head are laid out upright and then turned by the same angle about the same point,
    // (32, 32). Changing the pivot or angle of one alone would pull them apart.
    const D handle = rotate(box(32 * s, 40 * s, 4 * s, 22 * s, 3 * s), 32 * s, 32 * s, 0.6f);
    const D head = rotate(box(32 * s, 16 * s, 16 * s, 9 * s, 3 * s), 32 * s, 32 * s, 0.6f);
    brush::shadow(cv, unite(handle, head), 2 * s, 3 * s);
    brush::outline(cv, unite(handle, head), 2.2f * s, hex(0x2a1a0a));
    brush::jewel(cv, handle, hex(0xb07a3a), 2 * s);
    brush::jewel(cv, head, hex(0x9aa0b8), 4 * s);
    return cv;
}

Canvas bee(float s) {
    Canvas cv(static_cast<int>(64 * s), static_cast<int>(64 * s));
    cv.fill(unite(ellipse(24 * s, 18 * s, 10 * s, 7 * s), ellipse(40 * s, 18 * s, 10 * s, 7 * s)), hex(0xe8f6ff, 0.85f));
    const D body = ellipse(32 * s, 38 * s, 18 * s, 14 * s);
    brush::outline(cv, body, 2.2f * s, hex(0x2a1a06));
    brush::jewel(cv, body, hex(0xffc81e), 4 * s);
    // The stripes, at x 26 and 38, are taller than the body and are cut to it by intersect, so
    // they follow its curve.
    for (int i = 0; i < 2; ++i) cv.fill(intersect(body, box((26 + 12 * static_cast<float>(i)) * s, 38 * s, 3 * s, 20 * s)), hex(0x2a1a06));
    cv.fill(circle(46 * s, 34 * s, 2.5f * s), hex(0x000000));
    return cv;
}

Canvas rocket(float s) {
    Canvas cv(static_cast<int>(64 * s), static_cast<int>(64 * s));
    // Body, flame and porthole are drawn upright and turned by 0.7 about (32, 32), so they stay
    // lined up. The flame is painted before the body, whose outline then covers the joint.
    const D body = rotate(unite(box(32 * s, 34 * s, 9 * s, 16 * s, 6 * s), polygon({{23 * s, 22 * s}, {41 * s, 22 * s}, {32 * s, 6 * s}})), 32 * s, 32 * s, 0.7f);
    const D fire = rotate(polygon({{26 * s, 50 * s}, {38 * s, 50 * s}, {32 * s, 62 * s}}), 32 * s, 32 * s, 0.7f);
    cv.fill(fire, hex(0xff8a1a));
    brush::outline(cv, body, 2.2f * s, hex(0x4a0a0a));
    brush::jewel(cv, body, hex(0xe8323a), 3 * s);
    cv.fill(rotate(circle(32 * s, 30 * s, 4 * s), 32 * s, 32 * s, 0.7f), hex(0xbfe8ff));
    return cv;
}

Canvas rainbow(float s) {
    Canvas cv(static_cast<int>(64 * s), static_cast<int>(64 * s));
    for (int i = 0; i < 6; ++i) {
        // Radii go from 28 down to 8 units in steps of 4. The box ends at y 44, the height of the
        // shared centre, so just the upper halves of the rings remain. The colours are chip
        // colours 1 to 6, from the outside in.
        const float r = (28 - static_cast<float>(i) * 4) * s;
        cv.fill(intersect(ring(circle(32 * s, 44 * s, r), 2.2f * s), box(32 * s, 22 * s, 40 * s, 22 * s)), chips::colour(1 + i));
    }
    brush::sparkle(cv, 48 * s, 14 * s, 7 * s);
    return cv;
}

// A whirl of wind with a bolt: the booster that clears the whole board.
Canvas storm(float s) {
    Canvas cv(static_cast<int>(64 * s), static_cast<int>(64 * s));
    for (int i = 0; i < 3; ++i) {
        const float r = (26 - static_cast<float>(i) * 8) * s;
        const float cy = (30 + static_cast<float>(i) * 4) * s;
        // A box cut from the upper part opens each ring into a whirl. The rings shrink through 26,
        // 18 and 10 units while their centres sink by 4, and the gap is sized from the radius so
        // it shrinks with them.
        const D arc = subtract(ring(circle(32 * s, cy, r), 2.6f * s), box((40 - static_cast<float>(i) * 4) * s, cy - r * 0.6f, r * 0.5f, r * 0.45f));
        brush::outline(cv, arc, 1.6f * s, hex(0x1a2a4a));
        cv.fill(arc, hex(i == 1 ? 0xd8f0ff : 0x9ac8f0));
    }
    const D bolt = polygon({{36 * s, 30 * s}, {26 * s, 46 * s}, {32 * s, 46 * s}, {27 * s, 62 * s}, {42 * s, 42 * s}, {35 * s, 42 * s}, {40 * s, 30 * s}});
    brush::outline(cv, bolt, 2 * s, hex(0x5a3a00));
    brush::vertical(cv, bolt, hex(0xfff2a0), hex(0xffb81e), 30 * s, 62 * s);
    return cv;
}

// The in-level boosters drawn by what the engine does with each: one chip, the chips around,
// a row and a column, a colour, the whole board.
Canvas barBooster(int k, float s) {
    // Numbers 1 to 4 pick their own picture. Every other value, not just 5, gives the storm, so a
    // new booster needs a case of its own.
    switch (k) {
    case 1: return hammer(s);
    case 2: return bee(s);
    case 3: return rocket(s);
    case 4: return rainbow(s);
    default: return storm(s);
    }
}

Canvas cloud(int w, int h) {
    Canvas cv(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The cloud is a wide flat ellipse joined with two circles of different size and height.
    // Joining them before painting gives one shadow and one shading from top to bottom, with no
    // edges where the parts meet.
    D c = ellipse(fw / 2, fh * 0.62f, fw * 0.42f, fh * 0.3f);
    c = unite(c, circle(fw * 0.36f, fh * 0.5f, fh * 0.3f));
    c = unite(c, circle(fw * 0.6f, fh * 0.42f, fh * 0.36f));
    brush::shadow(cv, c, 3, 6, 0.2f);
    brush::vertical(cv, c, hex(0xffffff), hex(0xdce8ff), 0, fh);
    return cv;
}

} // namespace

// Unlike the helpers above, this one stands outside the unnamed namespace, so other source files
// can call it too. Two overlapping circles make the lobes and a rounded triangle with its tip at y
// 54 makes the lower part; joined, they take a single outline.
Canvas heart(int size, Rgba base) {
    Canvas cv(size, size);
    const float s = static_cast<float>(size) / 64;
    const D h = unite(unite(circle(22 * s, 24 * s, 13 * s), circle(42 * s, 24 * s, 13 * s)),
                      rounded(polygon({{10 * s, 29 * s}, {54 * s, 29 * s}, {32 * s, 54 * s}}), 2 * s));
    brush::shadow(cv, h, 2 * s, 3 * s);
    brush::outline(cv, h, 2.2f * s, shade(base, -0.7f));
    brush::jewel(cv, h, base, 5 * s);
    brush::gloss(cv, ellipse(21 * s, 19 * s, 7 * s, 4 * s), h, 0.6f);
    return cv;
}

void drawBoosterIcons(SpriteSet& set, const std::string& suffix) {
    // A scale of 1 makes these pictures 64 pixels square, while drawAll adds the same five at
    // 1.25, or 80 pixels. The suffix is what keeps the two sets of names apart.
    for (int k = 1; k <= 5; ++k) set.add("booster_" + std::to_string(k) + suffix, barBooster(k, 1.0f));
}

void drawMagicTime(SpriteSet& set, TextPainter& text) {
    {
        // The fairy who casts magic time: a glowing figure with wings and a wand.
        Canvas cv(160, 200);
        // The last argument softens the edge of the glow widely, and everything after it is
        // painted over the light.
        cv.fill(circle(80, 90, 70), hex(0xfff2a0, 0.25f), 30);
        const D wings = unite(rotate(ellipse(48, 96, 30, 18), 48, 96, -0.5f), rotate(ellipse(112, 96, 30, 18), 112, 96, 0.5f));
        cv.fill(grow(wings, 1.5f), hex(0x6a9ad8, 0.8f));
        cv.fill(wings, hex(0xd8f0ff, 0.75f));
        const D dress = rounded(polygon({{80, 92}, {108, 168}, {52, 168}}), 4);
        brush::outline(cv, dress, 2.5f, hex(0x5a1a6a));
        brush::jewel(cv, dress, hex(0xc85ae0), 5);
        const D head = circle(80, 72, 22);
        // Hair goes on in two steps: this larger ellipse before the head, so it shows around and
        // behind it, and a flat one at y 54 after the head, as a fringe over the forehead.
        cv.fill(ellipse(80, 62, 26, 22), hex(0xf4a83a));
        brush::outline(cv, head, 2.5f, hex(0x6a3a1a));
        brush::jewel(cv, head, hex(0xffd8b8), 4);
        cv.fill(ellipse(80, 54, 24, 10), hex(0xf4a83a));
        cv.fill(circle(72, 74, 3), hex(0x2a1a3a));
        cv.fill(circle(88, 74, 3), hex(0x2a1a3a));
        // The smile is the lower part of a small ring round (80, 80): the box starts at y 82 and
        // cuts away what lies above.
        cv.fill(intersect(ring(circle(80, 80, 7), 1.4f), box(80, 85, 8, 3)), hex(0xa02a3a));
        // The bag on her arm that the bonus cash flies into.
        const D bag = unite(ellipse(122, 150, 17, 15), box(122, 134, 9, 4, 2));
        brush::outline(cv, bag, 2.5f, hex(0x5a3a1a));
        brush::jewel(cv, bag, hex(0xc8883a), 4);
        cv.fill(box(122, 136, 12, 2), hex(0xffd23a));
        cv.fill(segment(108, 120, 138, 60, 2.5f), hex(0xf4c23a));
        cv.fill(polygon(sdf::star(138, 56, 13, 6, 5, -PI / 2)), hex(0xfff2a0));
        brush::sparkle(cv, 138, 56, 12);
        // The canvas is handed over with std::move, so it must not be used after this call.
        set.add("MagicTime_fairy", std::move(cv));
    }
    set.add("MagicTime_star", starIcon(96, hex(0xffd23a)));
    {
        Canvas cv(96, 96);
        // The key is joined from a ring for the bow, a shaft from x 32 to 84 and two teeth of
        // different length, so shadow, outline and colour treat it as one piece.
        const D key = unite(ring(circle(32, 32, 16), 6), unite(box(58, 32, 26, 5, 2), unite(box(74, 42, 4, 8), box(62, 42, 4, 6))));
        brush::shadow(cv, key, 3, 4);
        brush::outline(cv, key, 2.5f, hex(0x6a4006));
        brush::jewel(cv, key, hex(0xffc83a), 4);
        brush::sparkle(cv, 26, 22, 8);
        set.add("MagicTime_key", std::move(cv));
    }
    {
        Canvas cv(420, 110);
        // The lettering starts at 64 and is lowered one step at a time until it measures at most
        // 372 pixels, which leaves 24 free on either side. The search stops at 30 even if the
        // words are still too wide.
        int size = 64;
        while (size > 30 && text.measure("Magic Time!", size) > 420 - 2 * 24) --size;
        text.draw(cv, "Magic Time!", 210, 78, size, hex(0xfff6a0), hex(0xff9a1a), hex(0x5a1a6a), 6);
        brush::sparkle(cv, 30, 30, 12);
        brush::sparkle(cv, 392, 24, 10);
        set.add("MagicTime_text", std::move(cv));
    }
    // The finale's title, one picture per locale ("MagicTime_text" layers "text_<locale>").
    const std::pair<const char*, const char*> titles[] = {{"en_US", "Level complete!"}, {"ru_RU", "Уровень пройден!"},
                                                          {"fr_FR", "Niveau réussi !"},   {"de_DE", "Level geschafft!"},
                                                          {"es_LA", "¡Nivel superado!"}};
    // One canvas per locale, named with the locale's code at the end. Adding a language takes just
    // another row in the table.
    for (const auto& [locale, title] : titles) {
        Canvas cv(560, 110);
        // A long title is drawn smaller, whole between the sparkles.
        int size = 58;
        while (size > 30 && text.measure(title, size) > 560 - 2 * 40) --size;
        text.draw(cv, title, 280, 78, size, hex(0xfff6a0), hex(0xff9a1a), hex(0x5a1a6a), 6);
        brush::sparkle(cv, 24, 30, 12);
        brush::sparkle(cv, 536, 24, 10);
        set.add(std::string("MagicTime_title_") + locale, std::move(cv));
    }
    set.add("cloud_big", cloud(480, 300));
    set.add("cloud_small", cloud(150, 84));
}

void drawAll(SpriteSet& set, TextPainter& text) {
    set.add("window_bg", window(620, 440));
    set.add("window_small_bg", window(420, 300));
    set.add("window_header", ribbon(420, 90, hex(0xe8506a)));
    set.add("tip_panel", [] {
        Canvas cv(520, 90);
        brush::panel(cv, 6, 6, 508, 78, 24, hex(0x2a3a6a), 3);
        return cv;
    }());
    set.add("panel_goals", [] {
        Canvas cv(300, 120);
        brush::panel(cv, 6, 6, 288, 108, 22, hex(0x4a6ad0), 3);
        return cv;
    }());
    set.add("panel_moves", [] {
        Canvas cv(130, 130);
        // The corner radius of 59 is half the side of 118, so this panel comes out as a full
        // circle.
        brush::panel(cv, 6, 6, 118, 118, 59, hex(0xf49a2a), 4);
        return cv;
    }());
    // The plain buttons carry an empty caption, so the painter passed along is not used for them
    // and labels can be laid over the picture.
    set.add("button_green", button(240, 86, hex(0x4ac83a), &text, "", false));
    set.add("button_green_down", button(240, 86, hex(0x4ac83a), &text, "", true));
    set.add("button_orange", button(240, 86, hex(0xff9a1a), &text, "", false));
    set.add("button_blue", button(240, 86, hex(0x3a8ae8), &text, "", false));
    set.add("button_red", button(240, 86, hex(0xe8423a), &text, "", false));
    set.add("button_play", button(260, 96, hex(0x4ac83a), &text, "Play", false));
    set.add("button_play_down", button(260, 96, hex(0x4ac83a), &text, "Play", true));
    set.add("button_close", roundButton(72, hex(0xe8423a), [](Canvas& cv, float x, float y, float r) {
        cv.fill(unite(segment(x - r * 0.4f, y - r * 0.4f, x + r * 0.4f, y + r * 0.4f, r * 0.14f),
                      segment(x - r * 0.4f, y + r * 0.4f, x + r * 0.4f, y - r * 0.4f, r * 0.14f)), hex(0xffffff));
    }));
    set.add("button_plus", roundButton(60, hex(0x4ac83a), [](Canvas& cv, float x, float y, float r) {
        cv.fill(unite(box(x, y, r * 0.5f, r * 0.14f, 2), box(x, y, r * 0.14f, r * 0.5f, 2)), hex(0xffffff));
    }));
    set.add("button_settings", roundButton(72, hex(0x3a8ae8), [](Canvas& cv, float x, float y, float r) {
        D gear = circle(x, y, r * 0.42f);
        // Adds eight teeth to the hub at steps of 45 degrees. Each tooth's centre is 0.45 r out
        // and it is turned by its own angle about that centre, so it points outwards. With r at 30
        // the hub ends at 12.6 and the teeth at 17.1.
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * PI / 4;
            gear = unite(gear, rotate(box(x + r * 0.45f * std::cos(a), y + r * 0.45f * std::sin(a), r * 0.12f, r * 0.1f), x + r * 0.45f * std::cos(a), y + r * 0.45f * std::sin(a), a));
        }
        cv.fill(subtract(gear, circle(x, y, r * 0.18f)), hex(0xffffff));
    }));
    set.add("button_sound", roundButton(72, hex(0x3a8ae8), [](Canvas& cv, float x, float y, float r) {
        // The loudspeaker and the note below use the same numbers as soundGlyph and musicGlyph,
        // which draw the switched-off buttons. Change both places together, or the sign will jump
        // when the button changes state.
        cv.fill(polygon({{x - r * 0.5f, y - r * 0.18f}, {x - r * 0.25f, y - r * 0.18f}, {x + r * 0.1f, y - r * 0.45f}, {x + r * 0.1f, y + r * 0.45f}, {x - r * 0.25f, y + r * 0.18f}, {x - r * 0.5f, y + r * 0.18f}}), hex(0xffffff));
        cv.fill(intersect(ring(circle(x + r * 0.1f, y, r * 0.42f), r * 0.07f), box(x + r * 0.5f, y, r * 0.3f, r * 0.5f)), hex(0xffffff));
    }));
    set.add("button_music", roundButton(72, hex(0x3a8ae8), [](Canvas& cv, float x, float y, float r) {
        cv.fill(unite(circle(x - r * 0.25f, y + r * 0.3f, r * 0.17f), box(x - r * 0.1f, y - r * 0.1f, r * 0.05f, r * 0.4f)), hex(0xffffff));
        cv.fill(rotate(box(x + r * 0.08f, y - r * 0.42f, r * 0.22f, r * 0.08f), x, y, 0.3f), hex(0xffffff));
    }));
    set.add("icon_star", starIcon(64, hex(0xffd23a)));
    set.add("icon_star_empty", starIcon(64, hex(0x8a8fa8)));
    set.add("icon_heart", heart(64, hex(0xe8323a)));
    set.add("icon_heart_empty", heart(64, hex(0x8a8fa8)));
    // The lives reward in the take-reward window.
    set.add("life", heart(96, hex(0xe8323a)));
    set.add("icon_coin", coin(64));
    set.add("diamond", diamondIcon(64));
    set.add("icon_lock", lock(64));
    set.add("icon_check", check(64));
    set.add("gift_box", gift(96));
    // The map's video button: a round purple face with a white play triangle.
    set.add("icon_video_ad", roundButton(96, hex(0x8a4ae8), [](Canvas& cv, float x, float y, float r) {
        cv.fill(rounded(polygon({{x - r * 0.3f, y - r * 0.45f}, {x + r * 0.5f, y}, {x - r * 0.3f, y + r * 0.45f}}), 3), hex(0xffffff));
    }));
    set.add("map_organizer_button", organizerBook(96));
    set.add("map_badge", badge(36));
    set.add("star_map_btn", starIcon(96, hex(0xffd23a)));
    set.add("tutorial_hand", hand(96));
    set.add("tutorial_arrow", arrow(80));
    set.add("hand_divorce", ripple(96));
    set.add("black_square", solid(16, 16, hex(0x000000)));
    set.add("white", solid(16, 16, hex(0xffffff)));
    set.add("reward_bg", beams(256));
    // One bonus chip of a moves offer stands on it; offers overlap the tiles, so it is small.
    set.add("buy_turns_item_bg", [] {
        Canvas cv(76, 76);
        brush::panel(cv, 3, 3, 70, 70, 20, hex(0xf4e4c8), 3);
        return cv;
    }());
    // The busy overlay's turning icon: eight dots fading round a circle on a dark disc, so it
    // reads over any screen; it is turned about its centre.
    set.add("bank_preloader_icon", [] {
        // The disc and the ring of dots share the centre (56, 56), the middle of the canvas, so
        // turning the picture about its centre doesn't make it wobble.
        Canvas cv(112, 112);
        cv.fill(circle(56, 56, 55), hex(0x2a1a40, 0.6f));
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.785398f;
            // Dots grow from 7 to 13.3 pixels in radius as their opacity rises from 0.25 to 0.95,
            // clockwise. The largest reaches 49.3 from the centre and stays within the disc's 55.
            const float r = 7.0f + static_cast<float>(i) * 0.9f;
            cv.fill(circle(56 + 36 * std::cos(a), 56 + 36 * std::sin(a), r), hex(0xfff2d0, 0.25f + 0.1f * static_cast<float>(i)));
        }
        return cv;
    }());
    // The bank's pack pictures: a heap of diamonds on a golden dish, one more diamond and a wider
    // heap from pack to pack.
    for (int k = 1; k <= 6; ++k) {
        Canvas cv(120, 100);
        const D dish = ellipse(60, 86, 54, 11);
        brush::shadow(cv, dish, 2, 3);
        brush::outline(cv, dish, 2, hex(0x7a4a06));
        brush::jewel(cv, dish, hex(0xffc83a), 4);
        int left = k + 1;
        for (int row = 0; left > 0; ++row) {
            // Rows hold at most 4, 3, 2 and 1 diamonds from the bottom up. Pack 6 has seven: four,
            // then three. The four rows take ten at most; with more, inRow would reach zero and
            // below and left would never run out, so k must not go above 9 here.
            const int inRow = std::min(left, 4 - row);
            const float size = 44.0f - 4.0f * static_cast<float>(row);
            const float step = size * 0.62f;
            // Centres the row on x 60: neighbours stand 0.62 of a diamond apart, so they overlap.
            // For three in the second row the size is 40 and the step 24.8, which gives 60 - (49.6
            // + 40) / 2 = 15.2.
            const float x0 = 60.0f - (static_cast<float>(inRow - 1) * step + size) / 2;
            // Places the picture's lower edge at y 78 for the bottom row and 18 higher for the
            // next. Upper rows are painted later and so lie in front.
            const float y = 78.0f - size - 18.0f * static_cast<float>(row);
            for (int i = 0; i < inRow; ++i) cv.draw(diamondIcon(64), x0 + static_cast<float>(i) * step, y, size / 64);
            left -= inRow;
        }
        if (k >= 5) brush::sparkle(cv, 100, 14, 8);
        set.add("pack_" + std::to_string(k), std::move(cv));
    }
    // At 1.25 the 64-unit grid becomes 80 whole pixels. The size is cut down to an integer, so
    // other scales may lose part of a pixel.
    for (int k = 1; k <= 5; ++k) set.add("booster_" + std::to_string(k), barBooster(k, 1.25f));
    for (int k = 1; k <= 3; ++k) {
        Canvas cv(96, 96);
        brush::panel(cv, 4, 4, 88, 88, 20, hex(0x4a6ad0), 3);
        // The chip the booster places: 80 pixels drawn in the tile's 72-pixel middle.
        cv.draw(chips::startBoosterChip(k), 12, 12, 0.9f);
        set.add("start_booster_" + std::to_string(k), std::move(cv));
    }
    // The sale windows' slots show a start booster in a bubble.
    for (int k = 1; k <= 3; ++k) {
        Canvas chip(64, 64);
        // The 80-pixel chip at a scale of 0.8 fills the 64-pixel canvas exactly.
        chip.draw(chips::startBoosterChip(k), 0, 0, 0.8f);
        set.add("start_booster_in_bubble_" + std::to_string(k), sale::startBoosterInBubble(std::move(chip)));
    }
    // The pre-level window's tile under a start booster's picture, warmer than the bar's slots.
    set.add("start_booster_slot", [] {
        Canvas cv(112, 132);
        brush::panel(cv, 4, 4, 104, 124, 24, hex(0xd08a3a), 3);
        cv.fill(circle(56, 52, 42), hex(0x7a4a1a, 0.45f));
        return cv;
    }());
    for (int c = 1; c <= 6; ++c) set.add("goal_" + std::string(chips::colourName(c)), goal(chips::gem(c)));
}

void drawHud(SpriteSet& set) {
    set.add("hud_moves_bg", [] {
        Canvas cv(110, 110);
        const D disc = circle(55, 55, 49);
        brush::shadow(cv, disc, 3, 5);
        brush::outline(cv, disc, 4, hex(0xf4b03a));
        // The shading runs from y 6 to 104, which is just the span of the disc, centre 55 and
        // radius 49. If the disc is resized these two numbers have to follow.
        brush::vertical(cv, disc, hex(0x3a2a7a), hex(0x1e1448), 6, 104);
        brush::gloss(cv, ellipse(55, 26, 30, 12), disc, 0.25f);
        return cv;
    }());
    set.add("hud_separator", [] {
        Canvas cv(8, 72);
        cv.fill(box(4, 36, 2, 32, 2), hex(0xfff2d0, 0.7f));
        return cv;
    }());
    set.add("button_info", roundButton(64, hex(0x3ab0e8), [](Canvas& cv, float x, float y, float r) {
        cv.fill(unite(circle(x, y - r * 0.42f, r * 0.13f), box(x, y + r * 0.15f, r * 0.11f, r * 0.34f, 2)), hex(0xffffff));
    }));
    set.add("button_prev", roundButton(64, hex(0xff9a1a), [](Canvas& cv, float x, float y, float r) {
        cv.fill(polygon({{x - r * 0.45f, y}, {x + r * 0.3f, y - r * 0.45f}, {x + r * 0.3f, y + r * 0.45f}}), hex(0xffffff));
    }));
    set.add("button_next", roundButton(64, hex(0xff9a1a), [](Canvas& cv, float x, float y, float r) {
        cv.fill(polygon({{x + r * 0.45f, y}, {x - r * 0.3f, y - r * 0.45f}, {x - r * 0.3f, y + r * 0.45f}}), hex(0xffffff));
    }));
    // Both leaves come from this one recipe, so their shape is the same and they differ in colour
    // alone.
    auto leaf = [](Rgba base) {
        Canvas cv(48, 40);
        const D body = rotate(ellipse(24, 20, 21, 14), 24, 20, -0.25f);
        brush::outline(cv, body, 2.5f, shade(base, -0.6f));
        brush::vertical(cv, body, shade(base, 0.25f), shade(base, -0.15f), 4, 36);
        cv.fill(segment(8, 26, 38, 14, 1.2f), shade(base, -0.35f));
        return cv;
    };
    set.add("leaf_orange", leaf(hex(0xff8a1a)));
    set.add("leaf_green", leaf(hex(0x4ac83a)));
    set.add("locker_chain", [] {
        Canvas cv(90, 16);
        // Links are 16 pixels wide and 15 apart, so neighbours overlap and the chain has no gaps.
        for (int i = 0; i < 6; ++i) cv.fill(ring(ellipse(8 + static_cast<float>(i) * 15, 8, 8, 5), 1.8f), hex(0x8a8fa8));
        return cv;
    }());
    set.add("hint_bubble", [] {
        Canvas cv(180, 96);
        // The tail starts at y 74 while the bubble's box ends at 76. That overlap of 2 pixels
        // joins them into one shape, so the outline doesn't run across the neck.
        const D body = unite(box(90, 40, 84, 36, 16), polygon({{74, 74}, {106, 74}, {90, 94}}));
        brush::shadow(cv, body, 2, 4, 0.25f);
        brush::outline(cv, body, 3, hex(0x8a5a2a));
        cv.fill(body, hex(0xfff6e6));
        return cv;
    }());
    set.add("hud_booster_slot", [] {
        Canvas cv(96, 120);
        brush::panel(cv, 4, 4, 88, 112, 22, hex(0x6a4ab0), 3);
        cv.fill(circle(48, 46, 34), hex(0x3a2470, 0.55f));
        return cv;
    }());
    set.add("hud_booster_bar", [] {
        Canvas cv(260, 70);
        brush::panel(cv, 4, 4, 252, 62, 26, hex(0x2a3a6a), 3);
        return cv;
    }());
    set.add("splash_card_bg", [] {
        Canvas cv(220, 250);
        brush::panel(cv, 6, 6, 208, 238, 26, hex(0xfff0d8), 4);
        cv.fill(circle(110, 80, 62), hex(0xf4d8a8, 0.8f));
        return cv;
    }());
}

namespace {

// The loudspeaker and the note the sound and music switches show, in white, with a red slash
// across them when off.
void soundGlyph(Canvas& cv, float x, float y, float r, Rgba ink) {
    cv.fill(polygon({{x - r * 0.5f, y - r * 0.18f}, {x - r * 0.25f, y - r * 0.18f}, {x + r * 0.1f, y - r * 0.45f}, {x + r * 0.1f, y + r * 0.45f},
                     {x - r * 0.25f, y + r * 0.18f}, {x - r * 0.5f, y + r * 0.18f}}),
            ink);
    // The box starts at x + 0.2 r and so keeps just the right-hand arc of the ring as the sound
    // wave.
    cv.fill(intersect(ring(circle(x + r * 0.1f, y, r * 0.42f), r * 0.07f), box(x + r * 0.5f, y, r * 0.3f, r * 0.5f)), ink);
}

void musicGlyph(Canvas& cv, float x, float y, float r, Rgba ink) {
    cv.fill(unite(circle(x - r * 0.25f, y + r * 0.3f, r * 0.17f), box(x - r * 0.1f, y - r * 0.1f, r * 0.05f, r * 0.4f)), ink);
    // The flag is turned about the centre of the whole sign rather than its own, so the angle also
    // moves it a little sideways.
    cv.fill(rotate(box(x + r * 0.08f, y - r * 0.42f, r * 0.22f, r * 0.08f), x, y, 0.3f), ink);
}

// Paints the stroke twice, dark and wide and then red and narrower, which leaves a dark rim of
// 0.06 r. It has to come after the glyph to cross it.
void slash(Canvas& cv, float x, float y, float r) {
    cv.fill(segment(x - r * 0.6f, y - r * 0.6f, x + r * 0.6f, y + r * 0.6f, r * 0.16f), hex(0x7a1010));
    cv.fill(segment(x - r * 0.6f, y - r * 0.6f, x + r * 0.6f, y + r * 0.6f, r * 0.1f), hex(0xe8323a));
}

// A glyph alone on a clear square, for the in-level switches' pictures over their discs.
Canvas glyphIcon(int size, bool off, void (*glyph)(Canvas&, float, float, float, Rgba)) {
    Canvas cv(size, size);
    const float c = static_cast<float>(size) / 2, r = c - 4;
    // The glyph comes as a plain function pointer that takes its ink, so soundGlyph and musicGlyph
    // can be passed directly. When off it is drawn greyer and then crossed out. At size 56 the
    // radius is 24.
    glyph(cv, c, c, r, off ? hex(0xd8dce8) : hex(0xffffff));
    if (off) slash(cv, c, c, r);
    return cv;
}

Canvas disc(int size, Rgba base) {
    // roundButton calls its glyph unconditionally, so a plain face needs a function that paints
    // nothing rather than an empty one.
    return roundButton(size, base, [](Canvas&, float, float, float) {});
}

} // namespace

void drawMapHud(SpriteSet& set) {
    // The counters' strip: a dark rounded band with a light rim.
    set.add("hud_counter_bg", [] {
        Canvas cv(220, 64);
        brush::panel(cv, 3, 4, 214, 56, 26, hex(0x2a3a6a), 3);
        return cv;
    }());
    set.add("plus_shadow", [] {
        Canvas cv(44, 20);
        cv.fill(ellipse(22, 10, 19, 7), hex(0x000000, 0.35f), 4);
        return cv;
    }());
    // The unlimited-lives heart: the lives' heart with the infinity sign on it.
    set.add("icon_heart_unlim", [] {
        Canvas cv = heart(64, hex(0xff4a8a));
        // The two circles stop 2 pixels short of each other, at x 31 and 33, and the width of the
        // ring's stroke closes the gap into an infinity sign. The grown copy goes under it as a
        // dark rim.
        const D loop = unite(ring(circle(24, 32, 7), 2.4f), ring(circle(40, 32, 7), 2.4f));
        cv.fill(grow(loop, 1.2f), hex(0x7a1040));
        cv.fill(loop, hex(0xffffff));
        return cv;
    }());
    // The ruler event's mark on the play button: a gold ruler on a round badge.
    set.add("icon_ruler_mark", [] {
        Canvas cv(56, 56);
        const D badge = circle(28, 28, 24);
        brush::shadow(cv, badge, 2, 3);
        brush::outline(cv, badge, 2.5f, hex(0x6a1a5a));
        brush::jewel(cv, badge, hex(0xc84ae0), 4);
        const D ruler = rotate(box(28, 28, 17, 6, 1.5f), 28, 28, -0.6f);
        brush::outline(cv, ruler, 2, hex(0x6a4006));
        cv.fill(ruler, hex(0xffd23a));
        for (int i = -2; i <= 2; ++i) {
            // Five marks at x 16, 22, 28, 34 and 40 along the upright ruler, then turned by the
            // ruler's own angle and pivot. They must keep the same -0.6 and (28, 28) to stay on
            // it.
            const float t = static_cast<float>(i) * 6;
            cv.fill(rotate(box(28 + t, 24, 0.8f, 2.5f), 28, 28, -0.6f), hex(0x6a4006));
        }
        return cv;
    }());
    set.add("button_sound_off", roundButton(72, hex(0x8a8fa8), [](Canvas& cv, float x, float y, float r) {
        soundGlyph(cv, x, y, r, hex(0xffffff));
        slash(cv, x, y, r);
    }));
    set.add("button_music_off", roundButton(72, hex(0x8a8fa8), [](Canvas& cv, float x, float y, float r) {
        musicGlyph(cv, x, y, r, hex(0xffffff));
        slash(cv, x, y, r);
    }));
    // The bare discs and the glyph icons below are separate pictures, made to be laid over one
    // another.
    set.add("switch_on", disc(72, hex(0x3a8ae8)));
    set.add("switch_off", disc(72, hex(0x8a8fa8)));
    set.add("icon_sound", glyphIcon(56, false, soundGlyph));
    set.add("icon_sound_off", glyphIcon(56, true, soundGlyph));
    set.add("icon_music", glyphIcon(56, false, musicGlyph));
    set.add("icon_music_off", glyphIcon(56, true, musicGlyph));
    // Coming soon: the road's next gate, closed with a padlock, under a starry sky.
    set.add("start_levelcap", [] {
        Canvas cv(320, 180);
        brush::panel(cv, 4, 4, 312, 172, 22, hex(0x2a2a6a), 3);
        for (const auto& [x, y, s] : {std::tuple{40.f, 30.f, 8.f}, std::tuple{270.f, 36.f, 10.f}, std::tuple{90.f, 60.f, 6.f},
                                      std::tuple{232.f, 80.f, 7.f}, std::tuple{56.f, 120.f, 6.f}, std::tuple{280.f, 130.f, 8.f}}) {
            brush::sparkle(cv, x, y, s);
        }
        cv.fill(box(160, 166, 150, 10, 4), hex(0x3a7a3a));
        const D arch = unite(box(160, 118, 62, 48), circle(160, 70, 62));
        // The opening is a smaller arch inside the larger one. It reaches down to y 168, past the
        // stone's foot at 166, so subtracting it leaves two open legs with no sill. The sides are
        // 18 pixels thick.
        const D opening = unite(box(160, 128, 44, 40), circle(160, 88, 44));
        const D stone = subtract(arch, opening);
        brush::shadow(cv, stone, 3, 4);
        brush::outline(cv, stone, 3, hex(0x3a3a4a));
        brush::vertical(cv, stone, hex(0xb8b8c8), hex(0x7a7a8a), 8, 168);
        D bars = box(160, 128, 2.5f, 38);
        for (float dx : {-30.f, -15.f, 15.f, 30.f}) bars = unite(bars, box(160 + dx, 128, 2.5f, 38));
        cv.fill(intersect(bars, opening), hex(0x5a3a1a));
        // The crossbar has the opening's half width of 44, so it runs from wall to wall, x 116 to
        // 204.
        cv.fill(intersect(box(160, 120, 44, 3), opening), hex(0x5a3a1a));
        // The 64-pixel lock placed at (128, 96) has its centre at (160, 128), the middle of the
        // bars. It is painted last to hang in front of them.
        cv.draw(lock(64), 128, 96);
        return cv;
    }());
}

// The same size and colour as the play button in drawAll, but with no painter and no caption, so
// it needs no TextPainter and gives a bare face.
Canvas playButtonFace(bool pressed) { return button(260, 96, hex(0x4ac83a), nullptr, "", pressed); }

Canvas decorGlow() {
    Canvas cv(160, 160);
    // Soft gold light, strongest at the rim of the picture it lies behind.
    cv.fill([](float x, float y) { return std::hypot(x - 80, y - 80) - 70; }, hex(0xffd860, 0.35f), 14);
    // A bright band 12 pixels wide around radius 62, from 56 to 68, laid over the fainter light of
    // radius 70.
    cv.fill([](float x, float y) { return std::fabs(std::hypot(x - 80, y - 80) - 62) - 6; }, hex(0xfff2a0, 0.8f), 6);
    return cv;
}

} // namespace wsp::art::gui
