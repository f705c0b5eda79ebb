/*
 * Paints the scenery: board backgrounds, map segments, the launch picture, progress bars, map
 * items, particles and the cast's portraits. Shapes are distance functions, negative inside, and
 * are both painted and queried, as when map decorations are kept away from road and pond.
 * Everything that looks random comes from one hash of its inputs, so the same arguments give the
 * same picture on each run. Painting goes back to front, so the order of fills is part of each
 * picture.
 */
#include "SceneArt.h"

#include <algorithm>
#include <cmath>

#include "Brush.h"
#include "ChipArt.h"

namespace wsp::art::scene {

using namespace sdf;

namespace {

// The fraction left of a large sine, from 0 up to 1. It keeps no state, so callers vary the result
// by giving each use its own second argument. Subtracting the floor also brings negative values
// into range: -2.3 becomes 0.7.
float noise(float x, float y) {
    const float s = std::sin(x * 12.9898f + y * 78.233f) * 43758.5453f;
    return s - std::floor(s);
}

// A half plane under a wavy crest: the result is crest height minus y, and y grows downwards, so
// points below the crest are negative and count as inside. With the crest at 400, y = 450 gives
// -50. This is the vertical gap, not the true distance. The second, faster wave breaks up the
// regular rhythm, and the crest strays at most 1.4 * amp from base.
D hill(float w, float base, float amp, float freq, float phase) {
    return [=](float x, float y) { return (base - amp * std::sin(x / w * freq + phase) - amp * 0.4f * std::sin(x / w * freq * 2.7f + phase * 1.7f)) - y; };
}

// The point (x, y) lies near the trunk's foot, and all sizes scale with s. The crown is painted
// after the trunk to hide its upper end; it reaches 28 * s to each side.
void tree(Canvas& cv, float x, float y, float s) {
    cv.fill(box(x, y - 10 * s, 5 * s, 14 * s, 2 * s), hex(0x7a4a1e));
    const D crown = unite(circle(x, y - 34 * s, 20 * s), unite(circle(x - 14 * s, y - 22 * s, 14 * s), circle(x + 14 * s, y - 22 * s, 14 * s)));
    brush::outline(cv, crown, 2 * s, hex(0x1e4a1a));
    brush::jewel(cv, crown, hex(0x4aa83a), 6 * s);
}

// The point (x, y) is the middle of the wall's bottom edge. The roof starts at y - 40 * s while
// the wall reaches up to y - 44 * s, and this overlap keeps the two joined under a single outline.
void house(Canvas& cv, float x, float y, float s, Rgba roof) {
    const D wall = box(x, y - 22 * s, 26 * s, 22 * s, 2 * s);
    const D top = rounded(polygon({{x - 34 * s, y - 40 * s}, {x + 34 * s, y - 40 * s}, {x, y - 74 * s}}), 3 * s);
    brush::shadow(cv, unite(wall, top), 3 * s, 5 * s, 0.25f);
    brush::outline(cv, unite(wall, top), 2.5f * s, hex(0x3a2210));
    brush::jewel(cv, wall, hex(0xf4e4c0), 3 * s);
    brush::jewel(cv, top, roof, 5 * s);
    cv.fill(box(x, y - 12 * s, 7 * s, 12 * s, 3 * s), hex(0x8a5424));
    cv.fill(box(x - 15 * s, y - 28 * s, 6 * s, 6 * s, 1.5f * s), hex(0x8ad8ff));
    cv.fill(box(x + 15 * s, y - 28 * s, 6 * s, 6 * s, 1.5f * s), hex(0x8ad8ff));
}

} // namespace

// Layers run from far to near: sky, sun, clouds, far hills, middle hills with trees, near meadow.
// The variant picks the sky colour by its parity and shifts clouds, trees and hill waves, while
// most sizes follow the picture's dimensions.
Canvas landscape(int width, int height, int variant, bool clearEdges) {
    Canvas cv(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Keeps a shape of half-width `half` centred at x inside the picture, when asked to.
    auto inside = [&](float x, float half) { return clearEdges ? std::clamp(x, half + 2, w - half - 2) : x; };
    const Rgba skyTop = variant % 2 == 0 ? hex(0x6ac0ff) : hex(0x8a9aff);
    // A constant negative distance makes every point count as inside, so the sky covers the whole
    // canvas.
    brush::vertical(cv, [](float, float) { return -10.0f; }, skyTop, hex(0xe8f6ff), 0, h * 0.6f);
    cv.fill(circle(w * 0.8f, h * 0.16f, std::min(w, h) * 0.08f), hex(0xfff6c0), std::min(w, h) * 0.04f);
    for (int i = 0; i < 4; ++i) {
        float cx = w * (0.15f + 0.25f * static_cast<float>(i)) + noise(static_cast<float>(i), static_cast<float>(variant)) * 40;
        const float cy = h * (0.1f + 0.08f * static_cast<float>(i % 2));
        const float r = std::min(w, h) * 0.05f;
        // The cloud's widest part reaches 2.2 * r from its centre, so 2.3 * r holds all of it
        // inside the picture when clear edges are wanted.
        cx = inside(cx, r * 2.3f);
        cv.fill(unite(ellipse(cx, cy, r * 2.2f, r * 0.8f), unite(circle(cx - r * 0.6f, cy - r * 0.3f, r * 0.8f), circle(cx + r * 0.5f, cy - r * 0.5f, r))), hex(0xffffff, 0.9f));
    }
    // Shifts the waves of all three hill rows, so each variant has its own skyline. The added 2
    // and 4 below keep the rows from rising and falling together.
    const float ph = static_cast<float>(variant) * 1.3f;
    cv.fill(hill(w, h * 0.58f, h * 0.05f, 5, ph), [&](float, float y, float) { return mix(hex(0x8ad06a), hex(0x5aa84a), (y - h * 0.5f) / (h * 0.5f)); });
    cv.fill(hill(w, h * 0.7f, h * 0.04f, 7, ph + 2), [&](float, float y, float) { return mix(hex(0x6ac04a), hex(0x3a8a32), (y - h * 0.6f) / (h * 0.4f)); });
    for (int i = 0; i < 7; ++i) {
        const float s = std::min(w, h) / 500.0f;
        // The allowance of 36 * s is wider than the crown's 28 * s plus its 2 * s outline, so a
        // tree held at the edge is not cut.
        const float x = inside(w * (0.05f + 0.15f * static_cast<float>(i)) + noise(static_cast<float>(i), 3.0f + static_cast<float>(variant)) * w * 0.05f, 36 * s);
        tree(cv, x, h * 0.66f + noise(static_cast<float>(i), 9) * h * 0.04f, std::min(w, h) / 500.0f);
    }
    cv.fill(hill(w, h * 0.86f, h * 0.03f, 4, ph + 4), [&](float, float y, float) { return mix(hex(0x4aa83a), hex(0x2a6a22), (y - h * 0.8f) / (h * 0.2f)); });
    return cv;
}

Canvas boardBackground(int variant) { return landscape(1024, 768, variant); }

Canvas mapSegment(int index, int size, bool trees) {
    // Seen from above: meadow, a winding road that meets the next segment at the middle of both
    // edges, a pond, flower beds and round tree tops.
    const float S = static_cast<float>(size);
    Canvas cv(size, size);
    // Blends two greens by a slow wave and a grain in 6 px squares. The weight stays between 0.125
    // and 0.875 (0.5, plus or minus 0.3 and 0.075), so it needs no clamp. The index shifts the
    // wave from segment to segment.
    cv.fill([](float, float) { return -10.0f; }, [&](float x, float y, float) {
        const float n = noise(std::floor(x / 6), std::floor(y / 6));
        const float wave = std::sin(x * 0.01f + static_cast<float>(index)) * std::sin(y * 0.013f);
        return mix(hex(0x5ab842), hex(0x7ed05a), 0.5f + 0.3f * wave + 0.15f * (n - 0.5f));
    });
    const float side = index % 2 == 0 ? 1.0f : -1.0f;
    // t runs from 0 at the bottom edge to 1 at the top. The sine is zero at both ends, so the road
    // meets either edge at S / 2 whatever the index; that is what lets segments join. Odd segments
    // bend the other way. With S = 1024 and an even index, the road stands at x = 762 a quarter of
    // the way up.
    const auto roadX = [&](float t) { return S / 2 + side * 250 * std::sin(t * 2 * PI); };
    // A tiny circle off the canvas gives the loop something to unite with, without leaving a mark
    // on the picture.
    D road = circle(-100, -100, 1);
    // The curve is built from 32 straight pieces that share their end points, so no gaps open
    // between them. Each is 32 px tall at a size of 1024.
    for (int i = 0; i < 32; ++i) {
        const float t0 = static_cast<float>(i) / 32, t1 = static_cast<float>(i + 1) / 32;
        road = unite(road, segment(roadX(t0), S * (1 - t0), roadX(t1), S * (1 - t1), 34));
    }
    // Verge, border and surface are painted from widest to narrowest, so the wider ones remain
    // visible as edges of the road.
    cv.fill(grow(road, 6), hex(0x4a8a32, 0.6f), 8);
    cv.fill(grow(road, 3), hex(0xa07a4a));
    cv.fill(road, [](float x, float y, float d) {
        // The distance d is negative on the road and falls to about -34 at its middle, so the
        // second term adds up to 0.34 and shades the sand towards the darker colour there. The
        // noise adds a grain in 4 px squares.
        return mix(hex(0xf4dca0), hex(0xe0c080), std::clamp(noise(std::floor(x / 4), std::floor(y / 4)) * 0.5f - d * 0.01f, 0.0f, 1.0f));
    });
    // A pond on the side away from the road's bend.
    const float px = S / 2 + side * 300, py = S * 0.28f + 60 * static_cast<float>(index % 3);
    // The pond lies in the upper part, where the road has swung to the opposite side. For index 0
    // at size 1024 its centre is at about (812, 287), while the road passes near x = 266 at that
    // height.
    const D pond = unite(ellipse(px, py, 120, 70), ellipse(px + 50, py + 40, 80, 50));
    cv.fill(grow(pond, 8), hex(0xc8b080));
    cv.fill(pond, [&](float x, float y, float d) {
        // Water lightens with distance from the shore and stops changing 60 px in; the sine adds
        // faint diagonal ripples.
        return mix(hex(0x3a9ae8), hex(0x8ad8ff), std::clamp(-d / 60, 0.0f, 1.0f) * 0.4f + 0.3f * std::sin((x + y) * 0.05f) * 0.2f);
    });
    for (int i = 0; i < 3; ++i) cv.fill(circle(px - 60 + static_cast<float>(i) * 50, py + 10 - static_cast<float>(i % 2) * 25, 14), hex(0x4ab040));
    // Flowers and tree tops, kept off the road.
    const int decorations = static_cast<int>(90 * S * S / (1024 * 1024));
    for (int i = 0; i < decorations; ++i) {
        const float x = noise(static_cast<float>(i), 11.0f + static_cast<float>(index)) * S;
        const float y = noise(static_cast<float>(i), 23.0f + static_cast<float>(index)) * S;
        // The shapes are called as functions to get the distance to their edges. A rejected spot
        // is not tried again, so fewer than the full count appear. The test measures the
        // decoration's centre alone, not its outline.
        if (road(x, y) < 30 || pond(x, y) < 20) continue;
        // Without trees, each third decoration becomes a flower instead of a gap, so the spots
        // stay the same either way.
        if (i % 3 == 0 && trees) {
            const float r = 34 + noise(static_cast<float>(i), 5) * 20;
            const D top = unite(circle(x, y, r), unite(circle(x - r * 0.6f, y + r * 0.3f, r * 0.7f), circle(x + r * 0.6f, y + r * 0.25f, r * 0.7f)));
            cv.fill(shift(top, 6, 10), hex(0x1e4a1a, 0.35f), 10);
            brush::outline(cv, top, 2.5f, hex(0x1e5a1a));
            brush::jewel(cv, top, hex(0x3a9a32), 12);
        } else {
            // Colour numbers run from 1 to 6. With trees on, multiples of three never get here, so
            // the flowers use 2, 3, 5 and 6.
            const Rgba petal = chips::colour(1 + i % 6);
            for (int k = 0; k < 5; ++k) {
                const float a = static_cast<float>(k) * 2 * PI / 5;
                cv.fill(circle(x + 6 * std::cos(a), y + 6 * std::sin(a), 4.5f), shade(petal, 0.2f));
            }
            cv.fill(circle(x, y, 3), hex(0xffe04a));
        }
    }
    return cv;
}

// Starts from landscape variant 0 with clear edges, then adds gems, flowers, mist and finally the
// title, so that nothing covers the lettering.
Canvas launchImage(int width, int height, TextPainter& text) {
    Canvas cv = landscape(width, height, 0, true);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The gems of the six colours in an arc over the title.
    for (int c = 1; c <= 6; ++c) {
        // Spreads the gems evenly from 27 to 153 degrees, the first on the left since the cosine
        // is subtracted. The height is flattened by 0.6, and 40 * scale moves the drawing point
        // from a gem's centre to its top left corner.
        const float a = PI * (0.15f + 0.7f * static_cast<float>(c - 1) / 5);
        const float r = w * 0.32f;
        const float scale = w / 600 * 1.1f;
        Canvas gem = chips::gem(c);
        cv.draw(gem, w / 2 - r * std::cos(a) - 40 * scale, h * 0.36f - r * std::sin(a) * 0.6f - 40 * scale, scale);
    }
    // Flowers on the near meadow.
    for (int i = 0; i < 40; ++i) {
        // Petals reach 1.4 * r + r = 2.4 * r from the centre, which fits in the margin of 3 * r
        // kept at both sides. At a width of 600 that is 12 px within 15.
        const float r = w / 120;
        // Off the edge columns, which a wide screen stretches.
        const float x = std::clamp(noise(static_cast<float>(i), 4) * w, r * 3, w - r * 3);
        const float y = h * (0.78f + 0.2f * noise(static_cast<float>(i), 8));
        for (int k = 0; k < 5; ++k) {
            const float a = static_cast<float>(k) * 2 * PI / 5;
            cv.fill(circle(x + r * 1.4f * std::cos(a), y + r * 1.4f * std::sin(a), r), shade(chips::colour(1 + i % 6), 0.25f));
        }
        cv.fill(circle(x, y, r * 0.8f), hex(0xffe04a));
    }
    // Morning mist across the tree row, where the loading screen writes its dark green title.
    for (int k = 0; k < 4; ++k) {
        // Four bands of growing height share one middle line. All of them overlap there, for about
        // 59% cover (1 - 0.8^4), while the outermost strip gets a single 20% layer, so the mist
        // fades up and down without a blur. They are wider than the picture, so no ends show.
        const float hh = h * (0.01f + 0.008f * static_cast<float>(k));
        cv.fill(box(w / 2, h * 0.64f, w * 0.6f, hh, hh), hex(0xf4ffe8, 0.2f));
    }
    const int px = static_cast<int>(w * 0.13f);
    text.draw(cv, "Wispendale", w / 2, h * 0.45f, px, hex(0xfff6a0), hex(0xff9a1a), hex(0x4a1a6a), static_cast<float>(px) * 0.09f);
    return cv;
}

Canvas progressBackground() {
    Canvas cv(520, 48);
    const D bar = box(260, 24, 254, 18, 18);
    brush::shadow(cv, bar, 3, 4);
    brush::outline(cv, bar, 3, hex(0x1a1030));
    brush::vertical(cv, bar, hex(0x2a2050), hex(0x4a3a7a), 6, 42);
    return cv;
}

void fountain(Canvas& cv) {
    const D basin = ellipse(80, 90, 70, 22);
    brush::outline(cv, basin, 3, hex(0x3a3a4a));
    brush::jewel(cv, basin, hex(0xb8bcc8), 6);
    cv.fill(ellipse(80, 86, 58, 14), hex(0x4ab0ff));
    cv.fill(box(80, 60, 8, 26, 3), hex(0xb8bcc8));
    cv.fill(unite(circle(80, 30, 12), circle(62, 40, 8)), hex(0x8ad8ff, 0.8f));
}

// This canvas of 508 x 36 matches the trough inside progressBackground, whose own canvas is 6 px
// larger on each side. Drawn 6 px in, the filler leaves a 2 px rim of the trough visible. Change
// the two together.
Canvas progressFiller() {
    Canvas cv(508, 36);
    const D bar = box(254, 18, 252, 16, 16);
    brush::vertical(cv, bar, hex(0x9af05a), hex(0x3aa82a), 2, 34);
    brush::gloss(cv, box(254, 11, 244, 4, 4), bar, 0.5f);
    return cv;
}

// Items that stand on the ground are added with an origin at or near their foot, so they can be
// placed by the spot they stand on. Taller artwork then grows upwards without moving its base.
void drawMapItems(SpriteSet& set, TextPainter& text) {
    const Rgba roofs[3] = {hex(0xe8423a), hex(0x3a8ae8), hex(0xa24ee0)};
    for (int i = 0; i < 3; ++i) {
        Canvas cv(150, 150);
        house(cv, 75, 140, 1.6f, roofs[i]);
        set.add("house_" + std::to_string(i + 1), std::move(cv), 75, 140);
        // Uses the same canvas size, position and origin as the intact house, so swapping the two
        // sprites does not shift the building.
        Canvas broken(150, 150);
        house(broken, 75, 140, 1.6f, hex(0x8a8fa0));
        broken.fill(box(75, 100, 70, 50), hex(0x5a5e6e, 0.35f));
        set.add("house_" + std::to_string(i + 1) + "_broken", std::move(broken), 75, 140);
    }
    for (int i = 0; i < 2; ++i) {
        Canvas cv(120, 140);
        tree(cv, 60, 136, 1.6f + 0.3f * static_cast<float>(i));
        set.add("tree_" + std::to_string(i + 1), std::move(cv), 60, 136);
    }
    {
        Canvas cv(160, 120);
        fountain(cv);
        set.add("fountain", std::move(cv), 80, 110);
    }
    {
        Canvas cv(200, 160);
        // The cut-out reaches y = 170, below the arch's foot at 160, so the opening runs out
        // through the bottom with no sill left.
        const D arch = subtract(box(100, 90, 90, 70, 10), box(100, 110, 50, 60, 40));
        brush::shadow(cv, arch, 3, 5);
        brush::outline(cv, arch, 3, hex(0x2a2a34));
        brush::jewel(cv, arch, hex(0x9a9fb0), 6);
        cv.fill(box(100, 125, 48, 35), hex(0x6a3e14));
        set.add("gate_closed", std::move(cv), 100, 160);
    }
    {
        Canvas cv(220, 80);
        // The box keeps the ring's upper half, above y = 80, which leaves the arch; the flat deck
        // is then joined across its top.
        const D bridge = unite(intersect(ring(ellipse(110, 80, 104, 50), 8), box(110, 40, 110, 40)), box(110, 36, 104, 5));
        brush::outline(cv, bridge, 2.5f, hex(0x3a1e08));
        brush::jewel(cv, bridge, hex(0xb07a3a), 4);
        set.add("bridge", std::move(cv), 110, 80);
    }
    for (int kind = 0; kind < 3; ++kind) {
        Canvas cv(84, 84);
        const Rgba base = kind == 0 ? hex(0x3a8ae8) : kind == 1 ? hex(0xffb81e) : hex(0x8a8fa8);
        const D disc = circle(42, 42, 34);
        brush::shadow(cv, disc, 3, 4);
        brush::outline(cv, disc, 3, shade(base, -0.65f));
        brush::jewel(cv, disc, base, 6);
        brush::gloss(cv, ellipse(42, 26, 20, 8), disc, 0.45f);
        // The padlock is composed on a small canvas of its own by a function called on the spot,
        // then pasted in as one picture. Its shackle is painted first so that the body covers the
        // lower end. The other two kinds get the digit instead.
        if (kind == 2) cv.draw([] {
            Canvas lockPic(40, 40);
            const D body = box(20, 26, 12, 9, 3);
            lockPic.fill(ring(box(20, 15, 7, 9, 7), 2.5f), hex(0xd8dce8));
            lockPic.fill(body, hex(0xffd23a));
            return lockPic;
        }(), 22, 20);
        else text.draw(cv, "1", 42, 56, 38, hex(0xffffff), hex(0xf0f0ff), shade(base, -0.7f), 3);
        set.add(kind == 0 ? "level_button" : kind == 1 ? "level_button_done" : "level_button_locked", std::move(cv));
    }
    {
        Canvas cv(24, 24);
        cv.fill(circle(12, 12, 8), hex(0xfff2c0));
        cv.fill(ring(circle(12, 12, 8), 1.2f), hex(0xa07a4a));
        set.add("path_dot", std::move(cv));
    }
    {
        Canvas cv(60, 80);
        // The pointer's upper corners lie within the circle, so the outline runs smoothly round
        // the joined shape. Its tip at (30, 76) is the sprite's origin, the point that marks the
        // place on the map.
        const D bubble = unite(circle(30, 28, 24), polygon({{18, 44}, {42, 44}, {30, 76}}));
        brush::outline(cv, bubble, 2.5f, hex(0x5a1a1a));
        brush::jewel(cv, bubble, hex(0xe8423a), 5);
        cv.fill(circle(30, 28, 10), hex(0xffffff));
        set.add("map_pin", std::move(cv), 30, 76);
    }
}

void drawParticles(SpriteSet& set) {
    Canvas dot(32, 32);
    // Opacity falls evenly from 1 at the centre to 0.5 at 7 px and 0 at 14 px. The max stops edge
    // pixels just beyond the radius from getting a negative alpha.
    dot.fill(circle(16, 16, 14), [](float x, float y, float) { return hex(0xffffff, std::max(0.0f, 1 - std::hypot(x - 16, y - 16) / 14)); });
    set.add("particle_001", std::move(dot));
    Canvas st(32, 32);
    brush::sparkle(st, 16, 16, 15);
    set.add("particle_002", std::move(st));
    Canvas star5(32, 32);
    star5.fill(polygon(sdf::star(16, 17, 14, 6, 5, -PI / 2)), hex(0xffffff));
    set.add("particle_003", std::move(star5));
    Canvas ringP(32, 32);
    ringP.fill(ring(circle(16, 16, 11), 2.5f), hex(0xffffff), 2);
    set.add("particle_004", std::move(ringP));
    Canvas leaf(32, 32);
    leaf.fill(rotate(ellipse(16, 16, 13, 6), 16, 16, 0.7f), hex(0xffffff));
    set.add("particle_005", std::move(leaf));
}

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// names matter to character(), which gives some of them extra features; "ranger" has none and
// differs by its colours alone.
const std::vector<Character>& characters() {
    static const std::vector<Character> cast = {
        {"fairy", 0xffd8b8, 0xf4a83a, 0xc85ae0},
        {"wizard", 0xf4c0a0, 0xf0f0f0, 0x3a8ae8},
        {"gardener", 0xf0c8a8, 0xc8c8d8, 0x4aa83a},
        {"ranger", 0xe8b890, 0x6a4a2a, 0x2a7a4a},
        {"dog", 0xc8945a, 0xc8945a, 0x8a5424},
    };
    return cast;
}

// "normal" and "calm" have no branch of their own in character(), so they share its default face,
// as would any name it does not know.
const std::vector<std::string>& emotions() {
    static const std::vector<std::string> list = {"normal", "happy", "calm", "sad", "surprised", "angry"};
    return list;
}

// All positions are laid out on a 220 unit square and multiplied by s, so a size of 440 doubles
// everything, outlines included. Parts go down from back to front: body, wings, then hair, hat or
// ears, head, beard or glasses, and the face last.
Canvas character(const Character& who, const std::string& emotion, int size) {
    Canvas cv(size, size);
    const float s = static_cast<float>(size) / 220;
    const float cx = 110 * s;
    const Rgba skin = hex(who.skin), hair = hex(who.hair), cloth = hex(who.cloth);
    // The dog gets the animal's head and snout.
    const bool fox = who.ident == "dog";
    // Body.
    const D body = rounded(polygon({{cx - 50 * s, 214 * s}, {cx - 34 * s, 140 * s}, {cx + 34 * s, 140 * s}, {cx + 50 * s, 214 * s}}), 8 * s);
    brush::outline(cv, body, 3 * s, shade(cloth, -0.65f));
    brush::jewel(cv, body, cloth, 8 * s);
    if (who.ident == "fairy") {
        const D wings = unite(rotate(ellipse(cx - 60 * s, 150 * s, 34 * s, 18 * s), cx - 60 * s, 150 * s, -0.5f), rotate(ellipse(cx + 60 * s, 150 * s, 34 * s, 18 * s), cx + 60 * s, 150 * s, 0.5f));
        cv.fill(grow(wings, 2 * s), hex(0x6a9ad8, 0.8f));
        cv.fill(wings, hex(0xd8f0ff, 0.75f));
    }
    // Head, hair and ears.
    const D head = fox ? unite(circle(cx, 96 * s, 52 * s), polygon({{cx - 30 * s, 110 * s}, {cx + 30 * s, 110 * s}, {cx, 150 * s}}))
                       : circle(cx, 96 * s, 52 * s);
    if (fox) {
        const D ears = unite(polygon({{cx - 48 * s, 70 * s}, {cx - 40 * s, 18 * s}, {cx - 12 * s, 52 * s}}), polygon({{cx + 48 * s, 70 * s}, {cx + 40 * s, 18 * s}, {cx + 12 * s, 52 * s}}));
        brush::outline(cv, ears, 3 * s, hex(0x5a2a06));
        brush::jewel(cv, ears, skin, 5 * s);
    } else if (who.ident == "wizard") {
        const D hat = rounded(polygon({{cx - 56 * s, 78 * s}, {cx + 56 * s, 78 * s}, {cx + 10 * s, 4 * s}}), 4 * s);
        brush::outline(cv, hat, 3 * s, hex(0x5a0a0a));
        brush::jewel(cv, hat, hex(0xe8423a), 6 * s);
    } else {
        // Painted before the head, which then covers its middle. What remains is a cap of hair
        // about 12 units high above the head and 8 wide at the sides; the larger, darker copy
        // underneath serves as its outline.
        cv.fill(grow(ellipse(cx, 82 * s, 60 * s, 50 * s), 3 * s), shade(hair, -0.6f));
        cv.fill(ellipse(cx, 82 * s, 60 * s, 50 * s), hair);
    }
    brush::outline(cv, head, 3 * s, fox ? hex(0x5a2a06) : hex(0x6a3a1a));
    brush::jewel(cv, head, skin, 6 * s);
    // Clipping to the head keeps the pale muzzle from spilling past the chin's slanted sides.
    if (fox) cv.fill(intersect(head, ellipse(cx, 132 * s, 26 * s, 22 * s)), hex(0xfff6ec));
    if (who.ident == "wizard") {
        // The beard reaches over the place of the mouth, so it has to be painted before the face.
        const D beard = unite(ellipse(cx, 138 * s, 38 * s, 30 * s), polygon({{cx - 36 * s, 130 * s}, {cx + 36 * s, 130 * s}, {cx, 186 * s}}));
        brush::outline(cv, beard, 2.5f * s, hex(0x8a8a9a));
        brush::jewel(cv, beard, hair, 6 * s);
        cv.fill(box(cx, 80 * s, 56 * s, 6 * s, 3 * s), hex(0xffffff));
    }
    if (who.ident == "gardener") {
        cv.fill(ring(circle(cx - 18 * s, 96 * s, 12 * s), 2 * s), hex(0x5a4a3a));
        cv.fill(ring(circle(cx + 18 * s, 96 * s, 12 * s), 2 * s), hex(0x5a4a3a));
        cv.fill(circle(cx, 40 * s, 16 * s), hair);
    }
    // Face by emotion: eyes, brows and mouth.
    const float ey = 96 * s, ex = 18 * s;
    const bool surprised = emotion == "surprised", happy = emotion == "happy", sad = emotion == "sad", angry = emotion == "angry";
    for (float side : {-1.0f, 1.0f}) {
        const float x = cx + side * ex;
        if (happy) {
            // The box cuts off the lower part of the ring, leaving an upward arch: a smiling,
            // closed eye.
            cv.fill(intersect(ring(circle(x, ey + 4 * s, 7 * s), 2 * s), box(x, ey, 9 * s, 5 * s)), hex(0x2a1a12));
        } else {
            const float r = (surprised ? 8.0f : 6.5f) * s;
            cv.fill(ellipse(x, ey, r, r * 1.2f), hex(0x2a1a12));
            cv.fill(circle(x - r * 0.3f, ey - r * 0.4f, r * 0.35f), hex(0xffffff));
        }
        if (sad || angry) {
            const float tilt = (angry ? 1.0f : -1.0f) * side * 5 * s;
            cv.fill(segment(x - 9 * s, ey - 16 * s - tilt, x + 9 * s, ey - 16 * s + tilt, 2.2f * s), shade(hair, -0.5f));
        }
        cv.fill(circle(cx + side * 34 * s, ey + 18 * s, 8 * s), hex(0xff7a8a, happy ? 0.55f : 0.3f), 6 * s);
    }
    const float my = 128 * s;
    const Rgba lip = hex(0x8a2a2a);
    if (happy) {
        // Keeping just the lower part of the circle gives an open mouth with a flat top. The
        // tongue is clipped to the same shape, so it cannot stick out.
        const D smile = intersect(circle(cx, my - 8 * s, 16 * s), box(cx, my + 2 * s, 18 * s, 10 * s));
        cv.fill(smile, lip);
        cv.fill(intersect(smile, circle(cx, my + 10 * s, 9 * s)), hex(0xff8a9a));
    } else if (surprised) {
        cv.fill(ellipse(cx, my, 8 * s, 10 * s), lip);
    } else if (sad) {
        // The ring's centre lies below the mouth line and the box keeps its upper arc, which turns
        // the corners down. The default mouth does the reverse, with the centre above and the
        // lower arc kept.
        cv.fill(intersect(ring(circle(cx, my + 12 * s, 12 * s), 2.2f * s), box(cx, my + 2 * s, 14 * s, 6 * s)), lip);
    } else if (angry) {
        cv.fill(box(cx, my, 12 * s, 2.5f * s, 2 * s), lip);
    } else {
        cv.fill(intersect(ring(circle(cx, my - 8 * s, 12 * s), 2.2f * s), box(cx, my + 2 * s, 14 * s, 6 * s)), lip);
    }
    // The nose comes last because the surprised mouth reaches up to 118 units, the nose's own
    // middle, and would otherwise cover its lower half.
    if (fox) cv.fill(ellipse(cx, 118 * s, 7 * s, 5 * s), hex(0x2a1a12));
    return cv;
}

} // namespace wsp::art::scene
