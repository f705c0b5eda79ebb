/*
 * Builds the chip pictures in code, as stacks of filled distance shapes on square transparent
 * canvases. A picture is painted back to front: shadow and outline first, then the body, then
 * details and highlights, so moving a call changes what covers what. Parts that should read as one
 * silhouette are united before the shadow and outline are made, which keeps dark lines from
 * running between them. drawAll runs the painters and files the results in the sprite set by name;
 * the overlays are kept apart from the gems so that one overlay can go over a gem of any colour.
 */
#include "ChipArt.h"

#include <cmath>

#include "Brush.h"
#include "TextPainter.h"

namespace wsp::art::chips {

using namespace sdf;

namespace {

// The middle of the canvas, 40. Shapes are placed as offsets from it with y growing downwards, so
// anything beyond 40 either way falls off the picture.
constexpr float C = SIZE / 2.0f;

// The shape of each colour's gem; all fit a 30-pixel radius around the centre.
D gemShape(int c, float s) {
    // s scales the lengths about the centre, so the shape shrinks in place. The default branch
    // draws the octagon for colour 7 and for any number outside 1..6.
    switch (c) {
    case 1: return circle(C, C, 28 * s);
    case 2: return box(C, C, 25 * s, 25 * s, 8 * s);
    case 3: return rounded(polygon({{C, C - 30 * s}, {C + 29 * s, C}, {C, C + 30 * s}, {C - 29 * s, C}}), 3 * s);
    case 4: return rounded(polygon(star(C, C + 2 * s, 30 * s, 15 * s, 5, -PI / 2)), 3.5f * s);
    case 5: return rounded(polygon({{C, C - 27 * s}, {C + 28 * s, C + 23 * s}, {C - 28 * s, C + 23 * s}}), 5 * s);
    case 6: return rounded(polygon(regular(C, C, 28 * s, 6, -PI / 2)), 3 * s);
    default: return rounded(polygon(regular(C, C, 28 * s, 8, PI / 8)), 2.5f * s);
    }
}

// Expects a shape already scaled by s; s is passed again so that bevel, outline, shadow and
// highlights shrink in step with it.
void jewelWithCut(Canvas& cv, const D& shape, Rgba base, float s) {
    brush::shadow(cv, shape, 3.5f * s, 5 * s);
    brush::outline(cv, shape, 2.2f * s, shade(base, -0.72f));
    brush::jewel(cv, shape, base, 7 * s);
    // The table facet: a lighter inner copy with a faint rim.
    const D table = grow(shape, -11 * s);
    // The rim goes down before the table, whose 0.85 alpha then tints its inner half and leaves
    // the outer half as the visible line.
    cv.fill(ring(table, 0.6f), withAlpha(shade(base, -0.35f), 0.45f));
    cv.fill(table, [&](float x, float y, float) {
        // Runs along the diagonal: t is 0 at 20 * s up and left of the centre and 1 at 20 * s down
        // and right, where x + y has grown by 80 * s. This matches the light from the top left.
        const float t = std::clamp((x + y - 2 * (C - 20 * s)) / (80 * s), 0.0f, 1.0f);
        return withAlpha(mix(shade(base, 0.35f), shade(base, 0.02f), t), 0.85f);
    });
    brush::gloss(cv, ellipse(C - 8 * s, C - 13 * s, 15 * s, 8 * s), grow(shape, -4 * s), 0.55f);
    brush::sparkle(cv, C + 10 * s, C - 14 * s, 6 * s, 0.9f);
}

Canvas canvas() { return Canvas(SIZE, SIZE); }

// Stacks rim, white, pupil and glint. look moves the pupil sideways as a share of r, negative to
// the left: r 6.5 with look 0.2 shifts it 1.3 pixels. The glint gets the same shift, so it stays
// on the pupil.
void eye(Canvas& cv, float x, float y, float r, float look = 0.25f) {
    cv.fill(circle(x, y, r + 1.2f), hex(0x2a1a12));
    cv.fill(circle(x, y, r), hex(0xffffff));
    cv.fill(circle(x + r * look, y + r * 0.1f, r * 0.55f), hex(0x1d1428));
    cv.fill(circle(x + r * look - r * 0.2f, y - r * 0.2f, r * 0.2f), hex(0xffffff));
}

Canvas owl(int c) {
    Canvas cv = canvas();
    const Rgba base = colour(c);
    // The ears are part of the body shape, so shadow, outline and bevel run round the whole
    // silhouette.
    const D body = unite(ellipse(C, C + 4, 25, 27), unite(polygon({{C - 24, C - 12}, {C - 20, C - 32}, {C - 8, C - 20}}),
                                                           polygon({{C + 24, C - 12}, {C + 20, C - 32}, {C + 8, C - 20}})));
    brush::shadow(cv, body, 3, 5);
    brush::outline(cv, body, 2.2f, shade(base, -0.72f));
    brush::jewel(cv, body, base, 5);
    cv.fill(ellipse(C, C + 14, 15, 14), withAlpha(shade(base, 0.55f), 0.9f));
    // Feather scallops on the belly.
    const D belly = ellipse(C, C + 14, 14, 13);
    for (int row = 0; row < 3; ++row) {
        for (int col = -1; col <= 1; ++col) {
            // The middle row is shifted by 3.5, half the column step of 7, so the scallops sit
            // staggered like roof tiles.
            const float x = C + static_cast<float>(col) * 7 + (row % 2 == 1 ? 3.5f : 0), y = C + 7 + static_cast<float>(row) * 6;
            // The box spans y to y + 5 and so keeps just the lower half of the ring, a small arc;
            // the outer intersection stops arcs from spilling over the belly.
            cv.fill(intersect(belly, intersect(ring(circle(x, y, 3.5f), 0.7f), box(x, y + 2.5f, 4.5f, 2.5f))), withAlpha(shade(base, -0.25f), 0.7f));
        }
    }
    eye(cv, C - 10, C - 6, 8.5f, 0);
    eye(cv, C + 10, C - 6, 8.5f, 0);
    cv.fill(rounded(polygon({{C - 4, C + 2}, {C + 4, C + 2}, {C, C + 9}}), 1), hex(0xf6a21c));
    cv.fill(ellipse(C - 8, C + 30, 5, 2.5f), hex(0xf6a21c));
    cv.fill(ellipse(C + 8, C + 30, 5, 2.5f), hex(0xf6a21c));
    return cv;
}

// Wings and horns come before the head, so the head hides their inner ends and casts its shadow on
// them.
Canvas dragon(int c) {
    Canvas cv = canvas();
    const Rgba base = colour(c);
    const D wings = unite(polygon({{C - 14, C}, {C - 36, C - 18}, {C - 30, C + 8}}), polygon({{C + 14, C}, {C + 36, C - 18}, {C + 30, C + 8}}));
    // A flat copy grown by 2 pixels stands in for the outline; the wings painted next leave just
    // its border visible.
    cv.fill(grow(wings, 2), shade(base, -0.7f));
    brush::jewel(cv, wings, shade(base, -0.2f), 3);
    const D head = unite(circle(C, C + 2, 21), ellipse(C, C + 14, 16, 11));
    const D horns = unite(polygon({{C - 14, C - 12}, {C - 18, C - 32}, {C - 5, C - 17}}), polygon({{C + 14, C - 12}, {C + 18, C - 32}, {C + 5, C - 17}}));
    cv.fill(grow(horns, 2), hex(0x4a3010));
    brush::jewel(cv, horns, hex(0xf1d9a0), 3);
    brush::shadow(cv, head, 3, 5);
    brush::outline(cv, head, 2.2f, shade(base, -0.72f));
    brush::jewel(cv, head, base, 5);
    cv.fill(ellipse(C, C + 16, 11, 7), withAlpha(shade(base, 0.45f), 0.9f));
    cv.fill(circle(C - 4, C + 15, 1.6f), shade(base, -0.7f));
    cv.fill(circle(C + 4, C + 15, 1.6f), shade(base, -0.7f));
    eye(cv, C - 9, C - 3, 6.5f, 0.2f);
    eye(cv, C + 9, C - 3, 6.5f, 0.2f);
    return cv;
}

Canvas snake() {
    Canvas cv = canvas();
    const Rgba base = hex(0x58c23a);
    // A negative radius makes an empty shape: the distance is at least 1000 everywhere. It is a
    // neutral start for the union, since the first real circle is nearer at any point of the
    // canvas.
    D body = circle(0, 0, -1000);
    // Seventeen circles follow one full sine wave and thin towards the tail. At i = 4, t is 0.25,
    // which puts a circle of radius 7.75 at x 27.5, y 64. The centres are under 3 pixels apart
    // across, so they merge into one body.
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16;
        const float x = C - 24 + 46 * t;
        const float y = C + 14 + 10 * std::sin(t * 2 * PI);
        body = unite(body, circle(x, y, 8.5f - 3 * t));
    }
    const D head = ellipse(C - 20, C - 4, 15, 12);
    brush::shadow(cv, unite(body, head), 3, 5);
    brush::outline(cv, unite(body, head), 2.2f, shade(base, -0.72f));
    brush::jewel(cv, body, base, 4);
    // The spots reuse the body's curve, raised by 2 pixels; a change to the wave above has to be
    // made here too. i runs from 1 to 7, which leaves both ends bare.
    for (int i = 1; i < 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        cv.fill(circle(C - 24 + 46 * t, C + 14 + 10 * std::sin(t * 2 * PI) - 2, 2.5f), hex(0xf5e04a));
    }
    // Painted after the body and its spots, so the head covers the front of the coil.
    brush::jewel(cv, head, base, 4);
    cv.fill(segment(C - 34, C + 2, C - 40, C + 4, 1.2f), hex(0xe2304a));
    eye(cv, C - 24, C - 9, 5, -0.2f);
    eye(cv, C - 13, C - 9, 5, -0.2f);
    return cv;
}

Canvas candy(int c) {
    Canvas cv = canvas();
    // Colour 0 means a candy without a board colour and gets pink; colour(0) would give the pale
    // mega tone.
    const Rgba base = c > 0 ? colour(c) : hex(0xff6fae);
    const D wraps = unite(polygon({{C - 18, C}, {C - 35, C - 13}, {C - 32, C + 14}}), polygon({{C + 18, C}, {C + 35, C - 13}, {C + 32, C + 14}}));
    const D body = ellipse(C, C, 21, 17);
    brush::shadow(cv, unite(body, wraps), 3, 5);
    brush::outline(cv, unite(body, wraps), 2.2f, shade(base, -0.72f));
    brush::jewel(cv, wraps, shade(base, 0.3f), 3);
    brush::jewel(cv, body, base, 5);
    for (int i = -1; i <= 1; ++i) {
        const float x = C + static_cast<float>(i) * 12;
        // Each stripe is turned about its own middle, so the three stay parallel. Cutting them
        // with the body shrunk by 2 leaves the edge unstriped.
        cv.fill(intersect(grow(body, -2), rotate(box(x, C, 3, 20), x, C, 0.5f)), withAlpha(hex(0xffffff), 0.75f));
    }
    brush::gloss(cv, ellipse(C - 5, C - 8, 11, 5), grow(body, -3));
    return cv;
}

Canvas nut() {
    Canvas cv = canvas();
    const D body = ellipse(C, C + 8, 20, 22);
    // The box ends at C + 2 while the ellipse would reach C + 10, which gives the cap its straight
    // lower edge across the nut.
    const D cap = intersect(ellipse(C, C - 6, 26, 16), box(C, C - 10, 30, 12));
    brush::shadow(cv, unite(body, cap), 3, 5);
    brush::outline(cv, unite(body, cap), 2.2f, hex(0x2e1a08));
    brush::jewel(cv, body, hex(0xc8843c), 5);
    brush::jewel(cv, cap, hex(0x7a4a1e), 4);
    for (int i = -3; i <= 3; ++i) {
        const float x = C + static_cast<float>(i) * 7;
        // Seven slanted lines, 7 pixels apart, are trimmed to the cap shrunk by 2, so they may
        // start and end outside it.
        cv.fill(intersect(grow(cap, -2), segment(x - 6, C - 20, x + 6, C + 2, 0.7f)), withAlpha(hex(0x3a220c), 0.6f));
    }
    cv.fill(segment(C, C - 20, C + 4, C - 30, 2.5f), hex(0x5a3a12));
    brush::gloss(cv, ellipse(C - 7, C + 4, 6, 9), grow(body, -3), 0.45f);
    return cv;
}

Canvas timeBomb(int c) {
    Canvas cv = canvas();
    const D body = circle(C, C + 4, 24);
    brush::shadow(cv, body, 3, 5);
    // The fuse goes between shadow and body: its lower end lies about 22 pixels from the ball's
    // centre, inside the radius of 24, and is hidden by the body.
    cv.fill(segment(C + 10, C - 16, C + 18, C - 28, 2.5f), hex(0x8a6a3a));
    brush::outline(cv, body, 2.2f, hex(0x0a0a14));
    brush::jewel(cv, body, hex(0x3a3d52), 6);
    // Colour 0 leaves the band out, so an uncoloured bomb is plain dark.
    if (c > 0) cv.fill(intersect(grow(body, -1), box(C, C + 4, 30, 5)), colour(c));
    cv.fill(box(C + 10, C - 17, 5, 4, 1), hex(0x6a6d82));
    cv.fill(circle(C + 18, C - 30, 5), withAlpha(hex(0xffd23a), 0.6f), 3);
    brush::sparkle(cv, C + 18, C - 30, 7);
    brush::gloss(cv, ellipse(C - 8, C - 7, 10, 6), grow(body, -3), 0.5f);
    return cv;
}

// watered chooses between the grown flower and the dry sprout. c affects nothing but the flower,
// so the dry beds look the same for all colours.
Canvas bed(int c, bool watered) {
    Canvas cv = canvas();
    const D pot = rounded(polygon({{C - 24, C - 2}, {C + 24, C - 2}, {C + 17, C + 28}, {C - 17, C + 28}}), 2);
    const D soil = ellipse(C, C - 2, 24, 7);
    brush::shadow(cv, pot, 3, 5);
    brush::outline(cv, unite(pot, soil), 2.2f, hex(0x3a1a08));
    brush::jewel(cv, pot, hex(0xc4663a), 4);
    cv.fill(soil, watered ? hex(0x3a2410) : hex(0x9a7850));
    if (watered) {
        cv.fill(ellipse(C + 8, C - 2, 6, 2), withAlpha(hex(0x8fd8ff), 0.8f));
        const Rgba flower = c > 0 ? colour(c) : hex(0xff6fae);
        cv.fill(segment(C, C - 2, C, C - 22, 2), hex(0x3c9a2a));
        cv.fill(ellipse(C + 7, C - 12, 7, 3.5f), hex(0x58c23a));
        for (int i = 0; i < 5; ++i) {
            // Five petals stand 72 degrees apart on a circle of radius 7 around the flower's
            // centre at C - 26; the yellow disc painted afterwards covers the place where they
            // meet.
            const float a = static_cast<float>(i) * 2 * PI / 5;
            cv.fill(circle(C + 7 * std::cos(a), C - 26 + 7 * std::sin(a), 5.5f), shade(flower, 0.1f));
        }
        cv.fill(circle(C, C - 26, 4), hex(0xffe04a));
    } else {
        cv.fill(segment(C, C - 2, C, C - 12, 1.8f), hex(0x6a9a2a));
        cv.fill(ellipse(C - 5, C - 11, 5, 2.5f), hex(0x8ab83a));
        cv.fill(ellipse(C + 5, C - 13, 5, 2.5f), hex(0x8ab83a));
    }
    return cv;
}

Canvas frog(bool heavy) {
    Canvas cv = canvas();
    const Rgba base = heavy ? hex(0x2e8a7a) : hex(0x8ad83a);
    // s scales body, belly and eyes about the centre; the mouth, spots and crown have fixed sizes.
    const float s = heavy ? 1.1f : 0.95f;
    const D body = unite(ellipse(C, C + 6, 27 * s, 22 * s), unite(circle(C - 13 * s, C - 12 * s, 9 * s), circle(C + 13 * s, C - 12 * s, 9 * s)));
    brush::shadow(cv, body, 3, 5);
    brush::outline(cv, body, 2.2f, shade(base, -0.72f));
    brush::jewel(cv, body, base, 5);
    cv.fill(ellipse(C, C + 14 * s, 16 * s, 9 * s), withAlpha(shade(base, 0.5f), 0.85f));
    eye(cv, C - 13 * s, C - 13 * s, 6.5f * s, 0);
    eye(cv, C + 13 * s, C - 13 * s, 6.5f * s, 0);
    // The box covers C + 4 to C + 12, so just the bottom arc of the ring is left, as a smile.
    cv.fill(intersect(ring(ellipse(C, C + 2, 12, 7), 1.1f), box(C, C + 8, 14, 4)), shade(base, -0.7f));
    if (heavy) {
        // i % 2 drops the middle spot by 6 pixels: the heights are C + 4, C + 10 and C + 4.
        for (int i = 0; i < 3; ++i) cv.fill(circle(C - 14 + static_cast<float>(i) * 14, C + 4 + static_cast<float>(i % 2) * 6, 2.2f), shade(base, -0.3f));
        cv.fill(polygon({{C - 10, C - 22}, {C - 6, C - 30}, {C, C - 24}, {C + 6, C - 30}, {C + 10, C - 22}}), hex(0xffc83a));
    }
    return cv;
}

// The open crate keeps its middle see-through, so that a gem drawn beneath it shows. band colours
// the disc of the closed crate and has no effect on the open one.
Canvas crate(Rgba band, bool open) {
    Canvas cv = canvas();
    const D body = box(C, C, 30, 30, 4);
    brush::shadow(cv, body, 3, 5);
    if (open) {
        // A ring marks the edge without painting the middle, which has to stay clear here.
        cv.fill(ring(body, 2), hex(0x3a1e08));
    } else {
        brush::outline(cv, body, 2, hex(0x3a1e08));
        brush::jewel(cv, body, hex(0xc08a4a), 4);
        for (int i = -1; i <= 1; ++i) cv.fill(box(C, C + static_cast<float>(i) * 16, 26, 0.8f), withAlpha(hex(0x6a3e14), 0.7f));
    }
    // Body minus the inner square leaves a border 7 pixels wide, from 23 to 30 off the centre.
    const D frame = subtract(body, box(C, C, 23, 23, 2));
    brush::jewel(cv, frame, hex(0x9a6430), 3);
    // The diagonal plank is longer than needed and cut by the body, so its ends follow the crate's
    // rounded corners. It comes after the frame in order to lie across it.
    if (!open) cv.fill(intersect(body, rotate(box(C, C, 40, 4), C, C, PI / 4)), hex(0x8a5424));
    for (float x : {C - 26, C + 26}) {
        for (float y : {C - 26, C + 26}) cv.fill(circle(x, y, 2), hex(0x4a4a52));
    }
    if (open) {
        // A glass front: the gem shows through, a streak of light says it is shut in.
        cv.fill(box(C, C, 23, 23, 2), hex(0xdff4ff, 0.18f));
        cv.fill(intersect(box(C, C, 23, 23, 2), rotate(box(C - 8, C - 8, 3, 40), C - 8, C - 8, 0.7f)), hex(0xffffff, 0.45f));
    } else {
        cv.fill(circle(C, C, 8), band);
        brush::sparkle(cv, C + 2, C - 3, 4);
    }
    return cv;
}

Canvas bouquet(int c) {
    Canvas cv = canvas();
    const Rgba base = colour(c);
    cv.fill(polygon({{C - 10, C + 8}, {C + 10, C + 8}, {C + 4, C + 32}, {C - 4, C + 32}}), hex(0x3c8a2a));
    // a carries both the side and the lean of a leaf: -0.9 puts it 14.4 pixels left of the centre
    // and turns it by -0.54 radians.
    for (float a : {-0.9f, 0.9f}) cv.fill(rotate(ellipse(C + a * 16, C + 10, 10, 4), C + a * 16, C + 10, a * 0.6f), hex(0x58c23a));
    // The third blossom is the upper middle one; being painted last, it overlaps the two at the
    // sides.
    const float fx[3] = {C - 13, C + 13, C};
    const float fy[3] = {C - 4, C - 4, C - 16};
    for (int f = 0; f < 3; ++f) {
        // Empty start for the union of petals, as in snake().
        D petals = circle(0, 0, -1000);
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * PI / 3;
            petals = unite(petals, circle(fx[f] + 7.5f * std::cos(a), fy[f] + 7.5f * std::sin(a), 6));
        }
        brush::outline(cv, petals, 1.8f, shade(base, -0.7f));
        brush::jewel(cv, petals, base, 3);
        cv.fill(circle(fx[f], fy[f], 4.5f), hex(0xffe04a));
    }
    // The white band ties the stems and goes on last, so that it lies over them and any petal that
    // reaches it.
    cv.fill(box(C, C + 14, 8, 3, 1), hex(0xffffff));
    return cv;
}

// Stage 2 is the whole shell; stage 1 is slightly darker and has a crack across it.
Canvas twoStage(int stage) {
    Canvas cv = canvas();
    const D shell = ellipse(C, C + 3, 24, 28);
    brush::shadow(cv, shell, 3, 5);
    brush::outline(cv, shell, 2.2f, hex(0x4a3a5a));
    brush::jewel(cv, shell, stage == 2 ? hex(0xf3ecff) : hex(0xe0d2f0), 5);
    for (int i = 0; i < 5; ++i) cv.fill(circle(C - 12 + static_cast<float>(i) * 6, C + 12 + static_cast<float>(i % 2) * 5, 2.5f), hex(0xb48ae0));
    if (stage == 1) {
        // The points run left to right along the crack's upper edge and back along its lower one,
        // closing a thin zigzag band. A new upper point needs its partner in the second half.
        cv.fill(polygon({{C - 22, C - 4}, {C - 12, C - 10}, {C - 4, C - 2}, {C + 6, C - 12}, {C + 14, C - 4}, {C + 22, C - 8},
                         {C + 22, C - 6}, {C + 14, C - 1}, {C + 6, C - 9}, {C - 4, C + 1}, {C - 12, C - 7}, {C - 22, C - 1}}),
                hex(0x4a3a5a));
    }
    brush::gloss(cv, ellipse(C - 8, C - 12, 8, 10), grow(shell, -3));
    return cv;
}

Canvas bottle(int c) {
    Canvas cv = canvas();
    const Rgba base = colour(c);
    const D glass = unite(circle(C, C + 8, 20), box(C, C - 16, 7, 12, 2));
    brush::shadow(cv, glass, 3, 5);
    brush::outline(cv, glass, 2.2f, hex(0x203040));
    // Partly transparent, so the dark outline colour beneath can tint the glass.
    cv.fill(glass, withAlpha(hex(0xdff4ff), 0.55f));
    // Shrinking the glass by 3 leaves a visible wall round the liquid, and the box's top at C + 2
    // gives it a level surface.
    const D liquid = intersect(grow(glass, -3), box(C, C + 18, 30, 16));
    brush::jewel(cv, liquid, base, 4);
    cv.fill(box(C, C - 28, 6, 4, 1.5f), hex(0x9a6430));
    brush::gloss(cv, ellipse(C - 8, C + 2, 5, 9), grow(glass, -2), 0.7f);
    return cv;
}

Canvas bell(int c) {
    Canvas cv = canvas();
    // The box cuts the circle off at C + 12, which leaves a dome; the flared polygon adds the
    // skirt down to C + 18.
    const D body = unite(intersect(circle(C, C - 2, 20), box(C, C - 6, 24, 18)),
                         rounded(polygon({{C - 20, C - 4}, {C + 20, C - 4}, {C + 26, C + 18}, {C - 26, C + 18}}), 2));
    brush::shadow(cv, body, 3, 5);
    brush::outline(cv, body, 2.2f, hex(0x5a3a06));
    brush::jewel(cv, body, hex(0xf4c23a), 5);
    cv.fill(circle(C, C + 22, 5), hex(0xd49a1a));
    // The bow alone shows the colour; the bell itself is gold for every c.
    const Rgba bow = colour(c);
    cv.fill(unite(polygon({{C, C - 24}, {C - 14, C - 32}, {C - 14, C - 18}}), polygon({{C, C - 24}, {C + 14, C - 32}, {C + 14, C - 18}})), bow);
    cv.fill(circle(C, C - 24, 4), shade(bow, -0.3f));
    brush::gloss(cv, ellipse(C - 8, C - 8, 6, 9), grow(body, -3));
    return cv;
}

// Overlays drawn over a gem by the special chips' sequences.
Canvas crossOverlay() {
    Canvas cv = canvas();
    const D plus = unite(box(C, C, 26, 6, 3), box(C, C, 6, 26, 3));
    // The wide soft edge turns this first layer into a glow, fading over 6 pixels round the plus.
    cv.fill(grow(plus, 4), withAlpha(hex(0xffffff), 0.35f), 6);
    cv.fill(grow(plus, 1.5f), hex(0x402060));
    brush::vertical(cv, plus, hex(0xfff6b0), hex(0xffb020), C - 26, C + 26);
    brush::sparkle(cv, C, C, 9);
    return cv;
}

Canvas bombOverlay() {
    Canvas cv = canvas();
    // The ring lies mostly outside the gem, whose shape stays within about 30 pixels, so the
    // colour underneath remains readable.
    const D r = ring(circle(C, C, 31), 3);
    cv.fill(grow(r, 3), withAlpha(hex(0xffe080), 0.45f), 5);
    cv.fill(grow(r, 1), hex(0x5a2a06));
    brush::vertical(cv, r, hex(0xfff2a0), hex(0xf08a10), C - 34, C + 34);
    for (int i = 0; i < 4; ++i) {
        // Starts at 45 degrees and steps by 90, which puts the sparkles on the diagonals of the
        // ring.
        const float a = static_cast<float>(i) * PI / 2 + PI / 4;
        brush::sparkle(cv, C + 31 * std::cos(a), C + 31 * std::sin(a), 6);
    }
    return cv;
}

Canvas stripesOverlay(bool horizontal) {
    Canvas cv = canvas();
    // Steps by 2, so i takes just -1 and 1: two bars, 9 pixels either side of the centre.
    for (int i = -1; i <= 1; i += 2) {
        const float o = static_cast<float>(i) * 9;
        D bar = horizontal ? box(C, C + o, 32, 3, 3) : box(C + o, C, 3, 32, 3);
        cv.fill(grow(bar, 1.5f), withAlpha(hex(0x201040), 0.8f));
        cv.fill(bar, hex(0xffffff));
    }
    // The arrowheads start at 28, before the bars end at 32, so the bars run into them without a
    // gap; painting the arrows later hides the bar ends.
    D arrows = horizontal ? unite(polygon({{C - 38, C}, {C - 28, C - 8}, {C - 28, C + 8}}), polygon({{C + 38, C}, {C + 28, C - 8}, {C + 28, C + 8}}))
                          : unite(polygon({{C, C - 38}, {C - 8, C - 28}, {C + 8, C - 28}}), polygon({{C, C + 38}, {C - 8, C + 28}, {C + 8, C + 28}}));
    cv.fill(grow(arrows, 1.5f), hex(0x201040));
    cv.fill(arrows, hex(0xffe04a));
    return cv;
}

Canvas ropeOverlay(int n) {
    Canvas cv = canvas();
    for (int i = 0; i < n; ++i) {
        // Spreads the ropes evenly about the centre: n = 1 gives 0, n = 2 gives -5 and 5, n = 3
        // gives -10, 0 and 10. The angle below is not centred and starts at -0.45 for any n.
        const float o = static_cast<float>(i - (n - 1) / 2.0f) * 10;
        const D rope = rotate(box(C, C + o, 38, 4.2f, 4), C, C, -0.45f + static_cast<float>(i) * 0.45f);
        cv.fill(grow(rope, 1.4f), hex(0x3a2208));
        cv.fill(rope, [&](float x, float y, float) {
            // The sine repeats whenever x + y grows by about 7, which draws slanted light and dark
            // bands like twisted strands; the 0.5 terms bring it into the 0..1 that mix expects.
            const float k = std::sin((x + y) * 0.9f) * 0.5f + 0.5f;
            return mix(hex(0xc89a50), hex(0xe8c888), k);
        });
    }
    return cv;
}

Canvas shine() {
    Canvas cv = canvas();
    cv.fill(rotate(box(C, C, 5, 34, 5), C, C, 0.6f), withAlpha(hex(0xffffff), 0.55f), 4);
    brush::sparkle(cv, C + 12, C - 16, 9);
    return cv;
}

} // namespace

// Any number outside 1..6 gets the pale mega tone, so callers with a colourless chip have to test
// for 0 themselves.
Rgba colour(int c) {
    switch (c) {
    case 1: return hex(0xe8323a);
    case 2: return hex(0x34c448);
    case 3: return hex(0x2f7cf0);
    case 4: return hex(0xffc81e);
    case 5: return hex(0xa24ee0);
    case 6: return hex(0xff8a1a);
    default: return hex(0xeaf4ff);
    }
}

const char* colourName(int c) {
    static const char* const names[] = {"none", "red", "green", "blue", "yellow", "purple", "orange", "mega"};
    // Out-of-range numbers fall back to entry 0, so the result is never null and the table is not
    // read past its end.
    return names[c >= 0 && c <= 7 ? c : 0];
}

// The canvas keeps its full size at any scale; a smaller gem just leaves more empty margin.
Canvas gem(int c, float scale) {
    Canvas cv = canvas();
    const D shape = gemShape(c, scale);
    if (c == 7) {
        // The mega gem: a clear crystal with rainbow facets.
        brush::shadow(cv, shape, 3.5f, 5);
        brush::outline(cv, shape, 2.2f, hex(0x3a3a6a));
        brush::jewel(cv, shape, hex(0xd8e8ff), 7);
        for (int i = 0; i < 8; ++i) {
            // The eighth turn lines the wedges up with the octagon's corners, so each facet ends
            // on one of its sides.
            const float a0 = static_cast<float>(i) * PI / 4 + PI / 8, a1 = a0 + PI / 4;
            // The wedge reaches 40 pixels out, past the octagon, so the shrunken shape decides
            // where the facet ends.
            const D facet = intersect(grow(shape, -8), polygon({{C, C}, {C + 40 * std::cos(a0), C + 40 * std::sin(a0)}, {C + 40 * std::cos(a1), C + 40 * std::sin(a1)}}));
            // Cycles through the six plain colours; the last two facets repeat colours 1 and 2.
            cv.fill(facet, withAlpha(colour(1 + i % 6), 0.5f));
        }
        cv.fill(polygon(regular(C, C, 11, 8, PI / 8)), withAlpha(hex(0xffffff), 0.85f));
        brush::gloss(cv, ellipse(C - 8, C - 13, 14, 7), grow(shape, -4), 0.6f);
        brush::sparkle(cv, C + 11, C - 13, 8);
        return cv;
    }
    jewelWithCut(cv, shape, colour(c), scale);
    return cv;
}

Canvas colourBomb() {
    Canvas cv = canvas();
    const D ball = circle(C, C, 27);
    brush::shadow(cv, ball, 3.5f, 5);
    cv.fill(grow(ball, 5), withAlpha(hex(0xffffff), 0.35f), 6);
    brush::outline(cv, ball, 2.2f, hex(0x0c0a1a));
    brush::jewel(cv, ball, hex(0x3a2a5e), 6);
    for (int i = 0; i < 14; ++i) {
        // Steps of 2.4 radians, close to the golden angle, keep neighbouring sprinkles from lining
        // up in spokes.
        const float a = static_cast<float>(i) * 2.4f;
        // For i 0 to 13 the remainders are all different, so the sprinkles lie at 14 distinct
        // radii from 6 to 20, inside the ball's 27.
        const float r = 6 + static_cast<float>((i * 7) % 15);
        cv.fill(rotate(box(C + r * std::cos(a), C + r * std::sin(a), 3.2f, 1.4f, 1.4f), C + r * std::cos(a), C + r * std::sin(a), a),
                colour(1 + i % 6));
    }
    brush::gloss(cv, ellipse(C - 8, C - 12, 13, 7), grow(ball, -3), 0.5f);
    brush::sparkle(cv, C + 10, C - 12, 6);
    return cv;
}

Canvas startBoosterChip(int ident) {
    if (ident == 3) return colourBomb();
    // The second places an owl (the square's special chip), as the board then shows it.
    if (ident == 2) return owl(3);
    // Ident 1, and any number not handled above, gives a red gem with the bomb ring over it.
    Canvas cv = gem(1);
    cv.draw(bombOverlay(), 0, 0);
    return cv;
}

void drawAll(SpriteSet& set, TextPainter& text) {
    // The set is filled under these exact strings, so a renamed picture has to be renamed wherever
    // it is looked up.
    for (int c = 1; c <= COLOURS; ++c) set.add("gem_" + std::to_string(c), gem(c));
    set.add("gem_31", colourBomb());
    set.add("ov_cross", crossOverlay());
    set.add("ov_bomb", bombOverlay());
    set.add("ov_line_h", stripesOverlay(true));
    set.add("ov_line_v", stripesOverlay(false));
    for (int n = 1; n <= 3; ++n) set.add("ov_rope_" + std::to_string(n), ropeOverlay(n));
    set.add("ov_shine", shine());
    // Stops at 6 and not at COLOURS, since these chips have no mega version.
    for (int c = 1; c <= 6; ++c) {
        const std::string s = std::to_string(c);
        set.add("owl_" + s, owl(c));
        set.add("dragon_" + s, dragon(c));
        set.add("candy_" + s, candy(c));
        set.add("timebomb_" + s, timeBomb(c));
        set.add("bed_dry_" + s, bed(c, false));
        set.add("bed_wet_" + s, bed(c, true));
        set.add("box_" + s + "_img", crate(colour(c), false));
        set.add("bouquet_" + s + "_img", bouquet(c));
        set.add("bottle_" + s + "_img", bottle(c));
        set.add("bell_" + s + "_img", bell(c));
    }
    // The colourless versions: a pink candy and a bomb without its band.
    set.add("candy_0", candy(0));
    set.add("timebomb_0", timeBomb(0));
    set.add("snake_img", snake());
    set.add("nut_img", nut());
    set.add("frog_light", frog(false));
    set.add("frog_heavy", frog(true));
    set.add("twostage_2", twoStage(2));
    set.add("twostage_1", twoStage(1));
    set.add("inbox_frame", crate(hex(0xffffff), true));
    for (int n = 0; n <= 9; ++n) set.add("digit_" + std::to_string(n), text.label(std::to_string(n), 26, hex(0xffffff), hex(0x2a1030)));
}

} // namespace wsp::art::chips
