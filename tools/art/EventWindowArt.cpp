/*
 * Paints the sprites for the ruler, safe and level-cap windows in code. Each helper creates its
 * own canvas, builds shapes in that canvas's pixel coordinates with y growing downwards, paints
 * them from back to front and returns the result. The usual order is shadow, outline, body, then
 * highlights, because later paint covers earlier paint. The helpers share no state;
 * drawEventWindows calls them and adds each result to the sprite set under a fixed name.
 */
#include "EventWindowArt.h"

#include <cmath>

#include "Brush.h"
#include "Canvas.h"
#include "Sdf.h"

namespace wsp::art::events {

using namespace sdf;

namespace {

// A glass tube with rounded ends and a scale printed on its right edge.
Canvas rulerTube() {
    // Boxes are given by centre and half size: the tube spans y 190 - 184 = 6 to 190 + 184 = 374,
    // the same range its gradient uses. Move one and the other has to follow.
    Canvas cv(70, 380);
    const D tube = box(35, 190, 29, 184, 26);
    brush::shadow(cv, tube, 3, 4);
    brush::outline(cv, tube, 3, hex(0x3a2470));
    brush::vertical(cv, tube, hex(0xe8e0ff), hex(0xb8a8e8), 6, 374);
    // The channel is 42 by 344, slightly larger than the 40 by 340 picture of rulerFiller. Its
    // colour is translucent, so the tube's gradient shows through.
    cv.fill(box(35, 190, 21, 172, 18), hex(0x4a3a7a, 0.55f));
    brush::gloss(cv, box(22, 190, 4, 160, 4), tube, 0.35f);
    return cv;
}

// The body covers the whole canvas with square ends and no outline, so no edge is painted across
// it at either end; rulerCap is a separate picture of the same 40 pixel width.
Canvas rulerFiller() {
    Canvas cv(40, 340);
    const D body = box(20, 170, 20, 170);
    brush::vertical(cv, body, hex(0x8af05a), hex(0x2aa83a), 0, 340);
    cv.fill(box(12, 170, 3, 170), hex(0xffffff, 0.3f));
    return cv;
}

// The ellipse spans y 1 to 13, which is also the gradient's range.
Canvas rulerCap() {
    Canvas cv(40, 14);
    const D top = ellipse(20, 7, 19, 6);
    brush::vertical(cv, top, hex(0xd8ffb0), hex(0x6ad04a), 1, 13);
    return cv;
}

// Positions scale with w and h, while leg width, corner radii and the side margin of 4 stay in
// pixels. For 150 x 44 the top covers y 3.5 to 22.9 and the legs start at 18.5, so the top must be
// painted after the legs to hide their upper ends. Outlining the union keeps a line from crossing
// the joint.
Canvas table(int w, int h, Rgba wood) {
    Canvas cv(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const D top = box(fw / 2, fh * 0.3f, fw / 2 - 4, fh * 0.22f, 6);
    const D legs = unite(box(fw * 0.18f, fh * 0.7f, 5, fh * 0.28f, 2), box(fw * 0.82f, fh * 0.7f, 5, fh * 0.28f, 2));
    brush::outline(cv, unite(top, legs), 2.5f, shade(wood, -0.6f));
    brush::jewel(cv, legs, shade(wood, -0.2f), 2);
    brush::jewel(cv, top, wood, 3);
    return cv;
}

// Petals sit 72 degrees apart, the first straight up at (28, 13). Each is outlined and filled
// before the next, so later petals overlap earlier ones. The heart comes last and covers the
// middle, where the petals' inner edges reach within 3 pixels of its centre.
Canvas flower() {
    Canvas cv(56, 56);
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2 * PI / 5 - PI / 2;
        const D petal = circle(28 + 13 * std::cos(a), 26 + 13 * std::sin(a), 10);
        brush::outline(cv, petal, 2, hex(0x8a1a4a));
        brush::jewel(cv, petal, hex(0xff7ab0), 3);
    }
    const D heart = circle(28, 26, 8);
    brush::jewel(cv, heart, hex(0xffd23a), 3);
    return cv;
}

// A stage's reward on the ruler: a gift box, larger and richer for later stages.
Canvas rulerReward(int stage) {
    // The stage picks the colour directly, so it must be 1 to 3; a further stage needs a further
    // colour here.
    const Rgba colours[] = {hex(0x3a9ae0), hex(0xc85ae0), hex(0xffb02a)};
    const Rgba base = colours[stage - 1];
    Canvas cv(64, 64);
    // Gives 1, 1.08 and 1.16. The lid's centre rises with the same factor, so it keeps overlapping
    // the body by about 4 pixels at each size.
    const float grow = 1.0f + 0.08f * static_cast<float>(stage - 1);
    const D body = box(32, 40, 20 * grow, 15 * grow, 3);
    const D lid = box(32, 40 - 17 * grow, 23 * grow, 6, 3);
    brush::shadow(cv, unite(body, lid), 2, 3);
    brush::outline(cv, unite(body, lid), 2.2f, shade(base, -0.65f));
    brush::jewel(cv, body, base, 4);
    brush::jewel(cv, lid, shade(base, 0.2f), 3);
    cv.fill(box(32, 36, 4, 22 * grow), hex(0xffe04a));
    if (stage == 3) brush::sparkle(cv, 50, 14, 8);
    return cv;
}

Canvas markBar() {
    Canvas cv(44, 8);
    const D bar = box(22, 4, 21, 3, 3);
    brush::outline(cv, bar, 1.5f, hex(0x2a1a4a));
    cv.fill(bar, hex(0xfff2d0));
    return cv;
}

// The corner radius equals the half height of 1.6, which rounds the tick's ends completely.
Canvas hatchmark() {
    Canvas cv(20, 6);
    const D tick = box(10, 3, 9, 1.6f, 1.6f);
    brush::outline(cv, tick, 1, hex(0x2a1a4a, 0.8f));
    cv.fill(tick, hex(0xfff6e6));
    return cv;
}

// The safe at a filling stage: 1 empty with its door shut, the middle stages with a growing pile
// of coins in the open door, the last one full and gleaming.
Canvas safe(int stage, int stages) {
    // Needs at least two stages, since the fill below divides by stages - 1.
    Canvas cv(170, 170);
    const D body = box(85, 92, 66, 66, 12);
    brush::shadow(cv, body, 4, 5);
    brush::outline(cv, body, 3, hex(0x1a2a3a));
    brush::vertical(cv, body, hex(0x8aa0b8), hex(0x4a6078), 26, 158);
    const D hollow = box(85, 92, 48, 48, 8);
    cv.fill(grow(hollow, 2), hex(0x2a3a4a));
    cv.fill(hollow, hex(0x18222e));
    // Runs from 0 at stage 1 to 1 at the last stage. Stage 3 of 5 gives 0.5 and a pile top of 138
    // - 44 = 94; stage 5 gives 50.
    const float fill = static_cast<float>(stage - 1) / static_cast<float>(stages - 1);
    if (fill > 0) {
        const float top = 138 - 88 * fill;
        // The box reaches 6 pixels below the hollow and the ellipse makes the heap's rounded top,
        // which rises to top - 6. At full fill that is 44, exactly the hollow's upper edge. The
        // intersection cuts off whatever leaves the hollow.
        const D pile = intersect(hollow, unite(box(85, (top + 140) / 2 + 6, 48, (140 - top) / 2), ellipse(85, top + 6, 46, 12)));
        brush::vertical(cv, pile, hex(0xffe070), hex(0xc8880a), top, 140);
        for (int i = 0; i < 5; ++i) {
            const float x = 50 + 17.5f * static_cast<float>(i);
            const float y = top + 10 + 9 * static_cast<float>(i % 2);
            // Coins too near the hollow's floor at 140 are left out. At stage 2 of 5 the top is
            // 116, so the coins at y 126 are drawn and those at 135 are not.
            if (y < 134) cv.fill(ring(ellipse(x, y, 7, 3), 1), hex(0x8a5a06, 0.7f));
        }
    } else {
        // Half size 50 is the hollow's 48 plus its 2 pixel rim, so the shut door hides both.
        const D door = box(85, 92, 50, 50, 8);
        brush::jewel(cv, door, hex(0x6a8098), 4);
        cv.fill(ring(circle(85, 92, 18), 3), hex(0xd8e0e8));
        cv.fill(box(85, 92, 2, 14), hex(0xd8e0e8));
    }
    if (stage == stages) {
        brush::sparkle(cv, 40, 46, 12);
        brush::sparkle(cv, 128, 60, 10);
    }
    cv.fill(box(40, 162, 10, 6, 2), hex(0x1a2a3a));
    cv.fill(box(130, 162, 10, 6, 2), hex(0x1a2a3a));
    return cv;
}

Canvas barBackground() {
    Canvas cv(360, 36);
    const D bar = box(180, 18, 176, 14, 14);
    brush::outline(cv, bar, 2.5f, hex(0x3a2470));
    cv.fill(bar, hex(0x2a1a4a));
    return cv;
}

// The filled shape is 346 x 22 against the background bar's 352 x 28, which leaves a 3 pixel
// border when the two are centred on each other.
Canvas barFiller() {
    Canvas cv(350, 26);
    const D bar = box(175, 13, 173, 11, 10);
    brush::vertical(cv, bar, hex(0xffe070), hex(0xe0900a), 2, 24);
    cv.fill(box(175, 8, 168, 2, 2), hex(0xffffff, 0.35f));
    return cv;
}

// At 48 pixels the canvas is taller than the 36 of the bar background.
Canvas notch() {
    Canvas cv(8, 48);
    const D mark = box(4, 24, 2.5f, 22, 2);
    brush::outline(cv, mark, 1, hex(0x2a1a4a));
    cv.fill(mark, hex(0xfff6e6));
    return cv;
}

Canvas lockedButton() {
    Canvas cv(280, 76);
    const D body = box(140, 38, 135, 31, 31);
    brush::shadow(cv, body, 4, 4);
    brush::outline(cv, body, 3, hex(0x3a3a40));
    brush::vertical(cv, body, hex(0xb8b8c0), hex(0x7a7a84), 6, 70);
    return cv;
}

// A key in a round slot: the level cap's reward stages.
Canvas keyMark() {
    Canvas cv(64, 64);
    const D slot = circle(32, 32, 28);
    brush::outline(cv, slot, 2.5f, hex(0x6a4006));
    brush::vertical(cv, slot, hex(0xfff2d0), hex(0xe8c888), 4, 60);
    // The shaft starts at x 26, inside the ring's outer edge, and the bit overlaps the shaft, so
    // the union is one connected shape with a single outline around it.
    const D key = unite(ring(circle(22, 26, 8), 3.2f), unite(box(38, 26, 12, 3, 1.5f), box(46, 32, 2.5f, 5)));
    brush::outline(cv, key, 1.8f, hex(0x6a4006));
    brush::jewel(cv, key, hex(0xffc83a), 2);
    return cv;
}

} // namespace

// The loop counters become part of the sprite names and count from 1. The reward loop must stay
// within the three colours of rulerReward, and the 5 passed to safe must match its loop's end, or
// the last picture would not be the full safe.
void drawEventWindows(SpriteSet& set) {
    set.add("ruler_bg", rulerTube());
    set.add("ruler_filler", rulerFiller());
    set.add("ruler_filler_top", rulerCap());
    set.add("ruler_table", table(150, 44, hex(0xb8743a)));
    set.add("ruler_table2", table(170, 60, hex(0x8a5a2a)));
    set.add("ruler_flower", flower());
    set.add("ruler_mark_bar", markBar());
    for (int k = 1; k <= 3; ++k) set.add("ruler_reward_" + std::to_string(k), rulerReward(k));
    set.add("hatchmark", hatchmark());
    for (int k = 1; k <= 5; ++k) set.add("safe_stage_" + std::to_string(k), safe(k, 5));
    set.add("safe_bar_bg", barBackground());
    set.add("safe_bar_filler", barFiller());
    set.add("safe_bar_notch", notch());
    set.add("button_locked", lockedButton());
    set.add("levelcap_key_mark", keyMark());
}

} // namespace wsp::art::events
