/*
 * Paints board-cell pictures in code and registers them by name in a SpriteSet. Each painter
 * starts from an empty Canvas, describes shapes as D distance fields and fills them one over
 * another, so the order of the fills is the order of the layers: typically shadow or rim, then
 * body, then highlights. The three functions at the end call the painters and supply the names
 * and, for some pictures, an origin that has to fit the canvas size chosen in the painter. The
 * painters share constants and a positional noise but no mutable state, so they can run in any
 * order.
 */
#include "CoverArt.h"

#include <cmath>
#include <string>

#include "Brush.h"
#include "ChipArt.h"

namespace wsp::art::covers {

using namespace sdf;

namespace {

// With SIZE at 80 the centre is 40 and the cell covers 5 to 75. The 5 units left on each side give
// shadows, outlines and grown rims some room.
constexpr float C = SIZE / 2.0f;
constexpr float H = 35; // half a cell

Canvas canvas() { return Canvas(SIZE, SIZE); }

// A cheap deterministic noise for textures (no generator state, same picture on every run).
float noise(float x, float y) {
    // The large factor makes the fraction jump between neighbouring inputs. Subtracting the floor
    // keeps it between 0 and 1 for negative values too: -2.3 gives 0.7. Callers that want visible
    // grains floor their coordinates first, so a whole block shares one value.
    const float s = std::sin(x * 12.9898f + y * 78.233f) * 43758.5453f;
    return s - std::floor(s);
}

// The layer count shows in three ways: opacity goes 0.47, 0.59, 0.71, one streak is added per
// layer, and an inner ring appears from two layers and a slanted glint from three.
Canvas glass(int layers) {
    Canvas cv = canvas();
    const D tile = box(C, C, H - 1, H - 1, 6);
    const Rgba ice = hex(0xbfe8ff, 0.35f + 0.12f * static_cast<float>(layers));
    // The rim is a slightly larger tile laid down first. The ice above it is translucent, so this
    // blue also shows through the body.
    cv.fill(grow(tile, 1.5f), hex(0x5aa0d0, 0.9f));
    cv.fill(tile, [&](float x, float y, float) {
        const float t = (x + y) / (2 * SIZE);
        return mix(shade(ice, 0.4f), ice, t);
    });
    for (int i = 0; i < layers; ++i) {
        const float o = static_cast<float>(i) * 6;
        // Clipping matters for the third streak: with o at 12 it ends at y 2, while the tile
        // starts at 6.
        cv.fill(intersect(tile, segment(C - 26 + o, C - 6 - o, C - 6 + o, C - 26 - o, 1.6f)), hex(0xffffff, 0.85f));
    }
    if (layers >= 2) cv.fill(ring(box(C, C, H - 6, H - 6, 4), 1.0f), hex(0xffffff, 0.55f));
    if (layers >= 3) {
        cv.fill(intersect(tile, polygon({{C + 6, C + 4}, {C + 20, C + 18}, {C + 16, C + 22}, {C + 2, C + 8}})), hex(0xffffff, 0.5f));
    }
    brush::sparkle(cv, C + 18, C - 18, 5, 0.8f);
    return cv;
}

Canvas water() {
    Canvas cv = canvas();
    const D tile = box(C, C, H, H, 8);
    cv.fill(tile, [&](float x, float y, float) {
        // The inner sine shifts the phase of the outer one row by row, which bends upright bands
        // into waves. w lies between 0 and 1 and the weights 0.6 and 0.4 add up to 1, so the mix
        // factor stays in range.
        const float w = std::sin(x * 0.25f + std::sin(y * 0.2f) * 2) * 0.5f + 0.5f;
        return mix(hex(0x2a8ad8, 0.75f), hex(0x6ac8ff, 0.75f), w * 0.6f + (1 - y / SIZE) * 0.4f);
    });
    for (int i = 0; i < 3; ++i) {
        const float y = C - 18 + static_cast<float>(i) * 18;
        cv.fill(intersect(tile, ring(ellipse(C - 8 + static_cast<float>(i) * 8, y, 10, 3), 0.9f)), hex(0xffffff, 0.6f));
    }
    return cv;
}

Canvas fluff() {
    Canvas cv = canvas();
    D cloud = circle(C, C, 22);
    // Eight puffs of radius 12 sit 45 degrees apart at distance 20, so the cloud reaches at most
    // 32 from the centre and stays within the half cell of 35.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * PI / 4;
        cloud = unite(cloud, circle(C + 20 * std::cos(a), C + 20 * std::sin(a), 12));
    }
    brush::shadow(cv, cloud, 2, 4, 0.25f);
    cv.fill(grow(cloud, 1.5f), hex(0xc8a8d8));
    cv.fill(cloud, [&](float x, float y, float d) {
        // Flooring half the coordinates gives 2 by 2 blocks of equal noise. d is negative inside
        // the shape, so -d / 20 grows with depth and is full 20 units in.
        const float n = noise(std::floor(x / 2), std::floor(y / 2));
        return mix(hex(0xfff6ff), hex(0xe8d0f4), std::clamp(-d / 20, 0.0f, 1.0f) * 0.3f + n * 0.15f + (y / SIZE) * 0.35f);
    });
    cv.fill(circle(C - 8, C - 2, 3), hex(0x3a2a4a));
    cv.fill(circle(C + 8, C - 2, 3), hex(0x3a2a4a));
    // The box keeps only the part of the ring below C + 6, which turns a circle into a smile.
    cv.fill(intersect(ring(circle(C, C + 4, 6), 1), box(C, C + 9, 6, 3)), hex(0x3a2a4a));
    return cv;
}

Canvas wall(int blocks) {
    Canvas cv = canvas();
    const D tile = box(C, C, H, H, 5);
    brush::shadow(cv, tile, 3, 4, 0.3f);
    cv.fill(grow(tile, 1.5f), hex(0x3a2a1e));
    // Bricks: the more layers, the denser and darker the courses.
    const int rows = 2 + blocks;
    // One, two and three blocks give 3, 4 and 5 rows, which are 23.3, 17.5 and 14 units high.
    const float rowH = (2 * H) / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r) {
        const float y0 = C - H + static_cast<float>(r) * rowH;
        // Rows alternate between two bricks of 35 units and three of 23.3, so upright joints do
        // not line up from row to row.
        const int count = 2 + (r % 2);
        const float bw = (2 * H) / static_cast<float>(count);
        for (int b = 0; b < count; ++b) {
            const float x0 = C - H + static_cast<float>(b) * bw;
            // Each brick gives up 1.2 units on every side, so the dark backing shows as a 2.4-unit
            // joint. The intersection cuts the corner bricks to the tile's rounded outline.
            const D brick = intersect(tile, box(x0 + bw / 2, y0 + rowH / 2, bw / 2 - 1.2f, rowH / 2 - 1.2f, 2.5f));
            // The noise is taken at the brick's own corner, so one brick has one tone, up to 0.1
            // lighter or darker than its neighbours' base.
            const Rgba tone = shade(hex(0xb8734a), -0.12f * static_cast<float>(blocks - 1) + (noise(x0, y0) - 0.5f) * 0.2f);
            brush::jewel(cv, brick, tone, 2.5f);
        }
    }
    return cv;
}

Canvas stone() {
    Canvas cv = canvas();
    const D rock = rounded(polygon({{C - 26, C - 14}, {C - 8, C - 30}, {C + 20, C - 26}, {C + 30, C - 2}, {C + 22, C + 26}, {C - 10, C + 30}, {C - 30, C + 10}}), 3);
    brush::shadow(cv, rock, 3, 4);
    brush::outline(cv, rock, 2, hex(0x2a2a34));
    brush::jewel(cv, rock, hex(0x8a8fa0), 6);
    cv.fill(segment(C - 8, C - 6, C + 6, C + 8, 1.2f), hex(0x4a4e5e, 0.8f));
    cv.fill(segment(C + 6, C + 8, C + 16, C + 4, 1.2f), hex(0x4a4e5e, 0.8f));
    return cv;
}

Canvas colourWall(int c) {
    Canvas cv = canvas();
    const D tile = box(C, C, H, H, 6);
    const Rgba base = chips::colour(c);
    brush::shadow(cv, tile, 3, 4, 0.3f);
    brush::outline(cv, tile, 1.5f, shade(base, -0.7f));
    brush::jewel(cv, tile, shade(base, -0.25f), 6);
    cv.fill(ring(box(C, C, H - 9, H - 9, 4), 1.2f), hex(0xffffff, 0.35f));
    Canvas gem = chips::gem(c, 0.55f);
    // Drawn without an offset, so the gem sits in the middle of the tile only as long as
    // chips::gem centres it on a canvas of this same size.
    cv.draw(gem, 0, 0);
    return cv;
}

Canvas grass(bool flower) {
    Canvas cv = canvas();
    const D tile = box(C, C, H, H, 8);
    cv.fill(tile, [&](float x, float y, float) {
        const float n = noise(std::floor(x / 3), std::floor(y / 3));
        return mix(hex(0x4aa838), hex(0x7ad048), n * 0.5f + (1 - y / SIZE) * 0.4f);
    });
    for (int i = 0; i < 14; ++i) {
        // The second arguments 1 and 2 give unrelated x and y for the same blade. Roots fall in x
        // 12 to 68 and y 16 to 66, and a tip is 2 right and 7 up, so blades stay inside the tile
        // without clipping.
        const float x = C - 28 + noise(static_cast<float>(i), 1) * 56, y = C - 24 + noise(static_cast<float>(i), 2) * 50;
        cv.fill(segment(x, y, x + 2, y - 7, 1.1f), hex(0x2e7a22));
    }
    if (flower) {
        for (int i = 0; i < 5; ++i) {
            // The quarter turn taken off puts the first petal straight up, as y grows downwards;
            // the others follow every 72 degrees.
            const float a = static_cast<float>(i) * 2 * PI / 5 - PI / 2;
            cv.fill(circle(C + 9 * std::cos(a), C + 9 * std::sin(a), 7), hex(0xff7ab8));
        }
        cv.fill(circle(C, C, 5.5f), hex(0xffe04a));
        brush::sparkle(cv, C + 14, C - 14, 5);
    }
    return cv;
}

Canvas chocolate() {
    Canvas cv = canvas();
    const D bar = box(C, C, H - 1, H - 1, 6);
    brush::shadow(cv, bar, 3, 4);
    brush::outline(cv, bar, 1.5f, hex(0x2a1206));
    brush::jewel(cv, bar, hex(0x7a3e1a), 3);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const D piece = box(C - 16 + static_cast<float>(i) * 32, C - 16 + static_cast<float>(j) * 32, 13, 13, 3);
            brush::jewel(cv, piece, hex(0x8c4a22), 4);
        }
    }
    brush::gloss(cv, ellipse(C - 12, C - 20, 12, 4), bar, 0.35f);
    return cv;
}

Canvas chocolatePot() {
    Canvas cv = canvas();
    const D pot = unite(ellipse(C, C + 8, 27, 22), box(C, C - 12, 22, 5, 3));
    brush::shadow(cv, pot, 3, 4);
    brush::outline(cv, pot, 2, hex(0x1a1a24));
    brush::jewel(cv, pot, hex(0x5a5e72), 5);
    // The mouth goes over the finished pot and the lumps over the mouth; painted before the pot's
    // body they would be covered by it.
    cv.fill(ellipse(C, C - 12, 19, 4), hex(0x5a2a0e));
    cv.fill(unite(circle(C - 8, C - 16, 5), circle(C + 6, C - 18, 6)), hex(0x7a3e1a));
    brush::gloss(cv, ellipse(C - 12, C + 2, 6, 10), pot, 0.4f);
    return cv;
}

Canvas lilyPad() {
    Canvas cv(140, 140);
    const D pad = subtract(circle(70, 70, 62), polygon({{70, 70}, {140, 40}, {140, 60}}));
    brush::shadow(cv, pad, 4, 6);
    brush::outline(cv, pad, 3, hex(0x1e5a1a));
    brush::jewel(cv, pad, hex(0x4ab040), 8);
    for (int i = 0; i < 7; ++i) {
        // The seven angles run from 0.6 to 5.7 radians, which misses the notch at about 5.88 to
        // 6.14, so no vein is cut off by it.
        const float a = static_cast<float>(i) * 0.85f + 0.6f;
        cv.fill(intersect(pad, segment(70, 70, 70 + 55 * std::cos(a), 70 + 55 * std::sin(a), 1.5f)), hex(0x2e8a2a, 0.7f));
    }
    return cv;
}

Canvas generator(Rgba tint) {
    Canvas cv = canvas();
    const D arrow = polygon({{C - 14, C - 26}, {C + 14, C - 26}, {C + 14, C - 6}, {C + 24, C - 6}, {C, C + 20}, {C - 24, C - 6}, {C - 14, C - 6}});
    cv.fill(grow(arrow, 2), hex(0x1a2a4a, 0.8f));
    brush::vertical(cv, arrow, shade(tint, 0.4f), tint, C - 26, C + 20);
    return cv;
}

// Exactly one 70-unit cell with no margin, so tiles placed by their top-left corners join edge to
// edge.
Canvas cellTile(bool dark) {
    Canvas cv(70, 70);
    cv.fill(box(35, 35, 35, 35, 2), dark ? hex(0x2a3a7a, 0.72f) : hex(0x3a4c94, 0.72f));
    cv.fill(ring(box(35, 35, 34, 34, 2), 0.6f), hex(0xffffff, 0.08f));
    return cv;
}

// Open water under moving platforms: a cell tile of the same size as "kletka_1", placed by its
// top-left corner.
Canvas platformWater() {
    Canvas cv(70, 70);
    cv.fill(box(35, 35, 35, 35, 2), [&](float x, float y, float) {
        const float w = std::sin(x * 0.22f + std::sin(y * 0.18f) * 2) * 0.5f + 0.5f;
        return mix(hex(0x1c5a9a, 0.85f), hex(0x3a8ad0, 0.85f), w * 0.5f + (1 - y / 70) * 0.3f);
    });
    for (int i = 0; i < 2; ++i) {
        const float y = 22 + static_cast<float>(i) * 26;
        cv.fill(ring(ellipse(30 + static_cast<float>(i) * 12, y, 11, 3), 0.8f), hex(0xffffff, 0.45f));
    }
    return cv;
}

// The board outline, one cell each, centred. The frame band lies in the empty cell against the
// area: the side piece along its right edge, the outer corner as a quarter disc around its
// bottom-right point (joining the two side bands that meet there), the inner corner as the
// rounded fill between two bands that meet in its bottom-right corner.
constexpr float kBand = 11;

void frameFill(Canvas& cv, const D& shape) {
    cv.fill(shape, [&](float x, float y, float) {
        // Blocks 3 wide and 7 tall give an upright grain. With 0.06 taken off below, the shade
        // varies evenly from -0.06 to 0.06 around the wood colour.
        const float grain = noise(std::floor(x / 3), std::floor(y / 7)) * 0.12f;
        return shade(hex(0xc8965a), grain - 0.06f);
    });
}

Canvas borderSide() {
    Canvas cv(70, 70);
    // The band covers x 59 to 70. Its half height of 36 is one more than the cell needs, so its
    // ends fall outside the canvas and stacked sides meet without a gap.
    const D band = box(70 - kBand / 2, 35, kBand / 2, 36);
    cv.fill(box(70 - kBand / 2 - 1, 35, kBand / 2 + 1, 36), hex(0x4a2a12));
    frameFill(cv, band);
    cv.fill(box(70 - kBand + 2, 35, 1.2f, 36), hex(0xffe6b0, 0.55f));
    return cv;
}

Canvas borderOuterCorner() {
    Canvas cv(70, 70);
    // The centre lies on the canvas corner, so only a quarter of the disc is seen. Its radius is
    // the band width, which makes it as wide as the bands it joins.
    cv.fill(circle(70, 70, kBand + 1), hex(0x4a2a12));
    frameFill(cv, circle(70, 70, kBand));
    cv.fill(ring(circle(70, 70, kBand - 2.5f), 0.9f), hex(0xffe6b0, 0.55f));
    return cv;
}

Canvas borderInnerCorner() {
    Canvas cv(70, 70);
    const float inner = 70 - kBand;
    const float r = 8;
    // inner is 59, so the small box covers 51 to 59 both ways. Removing a circle of radius 8
    // around (51, 51) leaves a hollow curve that leads from one band into the other; the square
    // from 59 to 70 fills their crossing.
    const D fillet = subtract(box(inner - r / 2, inner - r / 2, r / 2, r / 2), circle(inner - r, inner - r, r));
    const D corner = unite(fillet, box(70 - kBand / 2, 70 - kBand / 2, kBand / 2, kBand / 2));
    cv.fill(grow(corner, 1), hex(0x4a2a12));
    frameFill(cv, corner);
    return cv;
}

Canvas selection() {
    Canvas cv = canvas();
    const D frame = ring(box(C, C, H - 1, H - 1, 8), 2.5f);
    cv.fill(grow(frame, 3), hex(0xfff2a0, 0.5f), 4);
    cv.fill(frame, hex(0xffffff));
    return cv;
}

Canvas hintGlow() {
    Canvas cv(96, 96);
    cv.fill(ring(circle(48, 48, 36), 4), hex(0xfff6c0, 0.9f), 5);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * PI / 4;
        cv.fill(segment(48 + 30 * std::cos(a), 48 + 30 * std::sin(a), 48 + 44 * std::cos(a), 48 + 44 * std::sin(a), 2), hex(0xffffff, 0.8f), 2);
    }
    return cv;
}

// drawAll gives this an origin of -6, -6, outside the picture, so its top-left corner lands 6
// units right of and below the chip's centre and the disc's centre lands 21 units away on each
// axis.
Canvas goalMark() {
    Canvas cv(30, 30);
    const D disc = circle(15, 15, 11);
    brush::outline(cv, disc, 1.5f, hex(0x1a5a12));
    brush::jewel(cv, disc, hex(0x4ad040), 3);
    cv.fill(unite(segment(9, 15, 13, 19, 2), segment(13, 19, 21, 10, 2)), hex(0xffffff));
    return cv;
}

Canvas noSwap() {
    Canvas cv(70, 20);
    const D bar = box(35, 10, 32, 5, 5);
    brush::outline(cv, bar, 1.5f, hex(0x3a0a0a));
    // Stripes are 8 units wide and counted from the canvas edge, not the bar's. The bar runs from
    // 3 to 67, so it starts and ends on a red one.
    cv.fill(bar, [](float x, float, float) { return static_cast<int>(x / 8) % 2 == 0 ? hex(0xe83232) : hex(0xffffff); });
    return cv;
}

Canvas burst(Rgba tint, int rays) {
    Canvas cv(128, 128);
    cv.fill(circle(64, 64, 30), [&](float x, float y, float) {
        const float r = std::hypot(x - 64, y - 64) / 30;
        // r is 0 in the centre and 1 at the rim, so the core fades from opaque white to a fully
        // transparent tint and shows no edge.
        return withAlpha(mix(hex(0xffffff), tint, r), 1 - r);
    });
    for (int i = 0; i < rays; ++i) {
        const float a = static_cast<float>(i) * 2 * PI / static_cast<float>(rays);
        // Each ray is a triangle with its tip at radius 62, just inside the canvas half of 64, and
        // its base corners 1.2 radians either side on a circle of radius 8. The translucent bases
        // overlap and build up colour around the core.
        cv.fill(polygon({{64 + 8 * std::cos(a + 1.2f), 64 + 8 * std::sin(a + 1.2f)}, {64 + 62 * std::cos(a), 64 + 62 * std::sin(a)},
                         {64 + 8 * std::cos(a - 1.2f), 64 + 8 * std::sin(a - 1.2f)}}),
                withAlpha(tint, 0.7f), 2);
    }
    brush::sparkle(cv, 64, 64, 20);
    return cv;
}

Canvas ringWave(Rgba tint) {
    Canvas cv(128, 128);
    cv.fill(ring(circle(64, 64, 54), 6), withAlpha(tint, 0.85f), 5);
    cv.fill(ring(circle(64, 64, 54), 2), hex(0xffffff, 0.9f));
    return cv;
}

// Points right, from a faint tinted tail to an opaque white head. Its registered origin of 20, 20
// is on the centre line near the tail, so turning the sprite swings the head around.
Canvas ray(Rgba tint) {
    Canvas cv(160, 40);
    cv.fill(ellipse(80, 20, 78, 10), [&](float x, float, float) { return withAlpha(mix(tint, hex(0xffffff), x / 160), 0.3f + 0.7f * x / 160); }, 3);
    cv.fill(ellipse(120, 20, 38, 4), hex(0xffffff));
    return cv;
}

Canvas star(Rgba tint) {
    Canvas cv(48, 48);
    // The sdf:: prefix is needed: a plain star would find this very function, which hides the
    // shape of the same name. The centre is at y 25 because a five-pointed star reaches 21 up but
    // only about 17 down.
    const D s = rounded(polygon(sdf::star(24, 25, 21, 9, 5, -PI / 2)), 2);
    brush::outline(cv, s, 2, shade(tint, -0.6f));
    brush::jewel(cv, s, tint, 4);
    brush::gloss(cv, ellipse(19, 16, 8, 4), s, 0.5f);
    return cv;
}

Canvas drop() {
    Canvas cv(40, 40);
    // The triangle's base corners lie just inside the circle, which is 10.25 wide to each side at
    // y 21 against their 10, so the outline has no notch where the two meet.
    const D d = unite(circle(20, 25, 11), polygon({{20, 4}, {30, 21}, {10, 21}}));
    brush::outline(cv, d, 1.5f, hex(0x1a4a8a));
    brush::jewel(cv, d, hex(0x4ab0ff), 3);
    brush::gloss(cv, ellipse(16, 22, 3, 5), d, 0.7f);
    return cv;
}

Canvas hintBorder(int mask) {
    // Bits: 1 top, 2 right, 4 bottom, 8 left; the border runs along the open sides of a figure.
    Canvas cv(76, 76);
    // The lines run at 3 and 73, the edges of a 70-unit cell centred in the canvas, which leaves 3
    // units for thickness and glow. A mask of 5, for example, draws top and bottom only.
    const float o = 38, h = 35;
    const Rgba glow = hex(0xfff2a0, 0.95f);
    if (mask & 1) cv.fill(segment(o - h, o - h, o + h, o - h, 2.2f), glow, 2);
    if (mask & 2) cv.fill(segment(o + h, o - h, o + h, o + h, 2.2f), glow, 2);
    if (mask & 4) cv.fill(segment(o - h, o + h, o + h, o + h, 2.2f), glow, 2);
    if (mask & 8) cv.fill(segment(o - h, o - h, o - h, o + h, 2.2f), glow, 2);
    return cv;
}

Canvas rune(int w, int h) {
    Canvas cv(70 * w, 70 * h);
    const float cx = 35.0f * static_cast<float>(w), cy = 35.0f * static_cast<float>(h);
    const D slab = box(cx, cy, cx - 4, cy - 4, 10);
    brush::shadow(cv, slab, 3, 4);
    brush::outline(cv, slab, 2, hex(0x1a2a3a));
    brush::jewel(cv, slab, hex(0x6a7a9a), 6);
    // The shorter half sets the size of the sign, so it fits long slabs too: a 2x1 rune has halves
    // 70 and 35 and gets r = 19.25.
    const float r = std::min(cx, cy) * 0.55f;
    // A carved sign: a diamond with a stem and two branches, glowing.
    const D diamond = polygon({{cx, cy - r}, {cx + r * 0.7f, cy}, {cx, cy + r}, {cx - r * 0.7f, cy}});
    const D sign = unite(ring(diamond, 2.5f), unite(segment(cx, cy - r * 0.55f, cx, cy + r * 0.55f, 2.5f),
                                                   unite(segment(cx, cy, cx - r * 0.35f, cy - r * 0.3f, 2.2f), segment(cx, cy + r * 0.25f, cx + r * 0.35f, cy - r * 0.05f, 2.2f))));
    cv.fill(grow(sign, 3), hex(0x7affff, 0.35f), 4);
    cv.fill(sign, hex(0xc8ffff));
    return cv;
}

} // namespace

void drawAll(SpriteSet& set) {
    for (int n = 1; n <= 3; ++n) set.add("glass_" + std::to_string(n), glass(n));
    set.add("water_img", water());
    set.add("fluff_img", fluff());
    for (int n = 1; n <= 3; ++n) set.add("wall_" + std::to_string(n), wall(n));
    set.add("stone", stone());
    for (int c = 1; c <= 6; ++c) set.add("color_wall_" + std::to_string(c) + "_img", colourWall(c));
    set.add("grass_img", grass(false));
    set.add("grass_flower_img", grass(true));
    set.add("chocolate", chocolate());
    set.add("chocolate_pot", chocolatePot());
    set.add("waterlily", lilyPad(), 70, 70);
    set.add("generator", generator(hex(0x5ab0ff)));
    set.add("chocolate_generator", generator(hex(0x9a5a2a)));
    set.add("kletka_1", cellTile(false), 0, 0);
    set.add("kletka_2", cellTile(true), 0, 0);
    set.add("waterlily_water_1", platformWater(), 0, 0);
    set.add("02", borderSide());
    set.add("22", borderOuterCorner());
    set.add("25", borderInnerCorner());
    set.add("take_frame", selection());
    set.add("Sprite_obvodka_1", hintGlow());
    // Drawn at the chip's centre by its origin: the mark sits on the chip's lower-right corner.
    set.add("label_png", goalMark(), -6, -6);
    set.add("no_swap_bar", noSwap());
}

void drawEffects(SpriteSet& set) {
    set.add("fx_burst", burst(hex(0xffd040), 12));
    set.add("fx_burst_blue", burst(hex(0x60c0ff), 10));
    set.add("fx_burst_rainbow", burst(hex(0xff60e0), 16));
    set.add("fx_ring", ringWave(hex(0xffe080)));
    set.add("fx_ray", ray(hex(0xffc040)), 20, 20);
    set.add("fx_star", star(hex(0xffd23a)));
    set.add("fx_drop", drop());
    // 1 to 15 are all the combinations with at least one open side; 0 would be an empty picture.
    for (int m = 1; m <= 15; ++m) set.add("hint_border_" + std::to_string(m) + "_img", hintBorder(m));
}

void drawRunes(SpriteSet& set) {
    for (int w = 1; w <= 3; ++w) {
        // For each size the origin is the middle of the top-left cell, so a rune is placed by that
        // cell and extends right and down from it.
        for (int h = 1; h <= 3; ++h) set.add("rune_" + std::to_string(w) + "x" + std::to_string(h) + "_img", rune(w, h), 35, 35);
    }
}

} // namespace wsp::art::covers
