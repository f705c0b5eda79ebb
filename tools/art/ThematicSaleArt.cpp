/*
 * Composes sale pictures from GUI atlas sprites, paints the puzzle picture from distance functions
 * and turns its pieces into an animation. The drawing functions only read `gui`, so the icons they
 * name must be in it beforehand. drawPuzzleSaleMovies finds the pieces by the names drawPuzzleSale
 * gave them, so that one must have filled the same atlas first, with at least as many pieces.
 * Canvas coordinates start at the top left, while the movies put their origin at the centre of the
 * picture.
 */
#include "ThematicSaleArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Motions.h"
#include "Sdf.h"

namespace wsp::art::sales {

namespace {

constexpr int SIZE = 150;
// One piece of the puzzle; the pieces side by side make the whole picture.
constexpr int PIECE_W = 140, PIECE_H = 240;

// A picture's parts, each from the GUI atlas, scaled to a width and placed by its centre.
struct Part {
    const char* name;
    // Pixels on the SIZE by SIZE picture. No height is given: it follows from the width and the
    // sprite's own proportions.
    float cx, cy, width;
};

// Parts are drawn in list order, so a later one covers an earlier one where they overlap.
Canvas compose(const SpriteSet& gui, std::initializer_list<Part> parts) {
    Canvas picture(SIZE, SIZE);
    // A soft warm glow behind the heap, so it stands off the panel.
    picture.fill(sdf::circle(SIZE / 2.0f, SIZE / 2.0f, SIZE / 2.0f - 26), withAlpha(hex(0xFFC870), 0.45f), 18.0f);
    for (const Part& p : parts) {
        const Canvas& source = gui.find(p.name).picture;
        // A sprite 120 wide asked for at width 84 gets scale 0.7; its left edge then lies 42
        // pixels left of cx.
        const float scale = p.width / static_cast<float>(source.width());
        picture.draw(source, p.cx - source.width() * scale / 2, p.cy - source.height() * scale / 2, scale);
    }
    return picture;
}

} // namespace

void drawThematicSale(SpriteSet& atlas, const SpriteSet& gui) {
    // The leaves come first and the diamonds last in these lists, which puts the leaves behind the
    // gifts and the diamonds in front.
    atlas.add("autumn_pack_1", compose(gui, {{"leaf_orange", 40, 44, 44}, {"gift_box", 78, 80, 84}, {"diamond", 112, 112, 40}}));
    atlas.add("autumn_pack_2", compose(gui, {{"leaf_orange", 34, 40, 46},
                                             {"leaf_green", 118, 38, 40},
                                             {"gift_box", 56, 88, 78},
                                             {"gift_box", 100, 76, 70},
                                             {"diamond", 78, 118, 40}}));
    // The middle gift is listed after the two beside it, so it lies over their inner edges.
    atlas.add("autumn_pack_3", compose(gui, {{"leaf_orange", 30, 34, 48},
                                             {"leaf_orange", 122, 44, 42},
                                             {"leaf_green", 72, 22, 36},
                                             {"gift_box", 42, 92, 72},
                                             {"gift_box", 108, 92, 72},
                                             {"gift_box", 76, 66, 80},
                                             {"diamond", 50, 124, 36},
                                             {"diamond", 100, 124, 36}}));
}

void drawPuzzleSale(SpriteSet& atlas, const SpriteSet& gui, int pieces) {
    constexpr int H = PIECE_H;
    const int w = PIECE_W * pieces;
    Canvas whole(w, H);
    whole.fill(sdf::box(w / 2.0f, H / 2.0f, w / 2.0f, H / 2.0f),
               [H](float, float y, float) { return mix(hex(0xFFD6E6), hex(0xE8609A), y / static_cast<float>(H)); });
    // The heart: a square turned on its corner with a circle on each upper side.
    const float cx = w / 2.0f, cy = H / 2.0f + 6, half = 50, reach = half * 0.7071f;
    // A signed distance, negative inside; the minimum of the three joins the shapes. The square is
    // centred 20 below cy, and `reach` (about 35.4) leads from there to the middle of each upper
    // side. A circle of radius 50 there spans exactly that side of 100, so the outline has no
    // step. Changing `half` keeps this true because `reach` is derived from it.
    const auto heart = [=](float x, float y) {
        const float sx = cx, sy = cy + 20;
        const float left = std::hypot(x - (sx - reach), y - (sy - reach)) - half;
        const float right = std::hypot(x - (sx + reach), y - (sy - reach)) - half;
        // Turns the point by 45 degrees into the square's own axes, where the larger of the two
        // offsets measures the distance to a side.
        const float rx = (x - sx) * 0.7071f + (y - sy) * 0.7071f, ry = -(x - sx) * 0.7071f + (y - sy) * 0.7071f;
        const float square = std::max(std::fabs(rx), std::fabs(ry)) - half;
        return std::min({left, right, square});
    };
    whole.fill(heart, hex(0xD0184C), 1.5f);
    whole.fill(sdf::circle(cx - 40, cy - 30, 12), withAlpha(hex(0xFFFFFF), 0.55f), 6.0f);
    // Six dots run from 30 pixels inside the left edge to 30 inside the right, alternately near
    // the top and the bottom. With four pieces w is 560, the step is 100 and x goes 30, 130, up to
    // 530.
    for (int i = 0; i < 6; ++i) {
        const float x = 30.0f + static_cast<float>(i) * (w - 60) / 5.0f, y = i % 2 == 0 ? 34.0f : H - 34.0f;
        whole.fill(sdf::circle(x, y, 8), withAlpha(hex(0xFFFFFF), 0.8f), 2.0f);
    }
    for (int i = 0; i < pieces; ++i) {
        Canvas piece(PIECE_W, H);
        // Shifting the whole picture left lets just this piece's columns fall on the canvas: piece
        // index 2 shows columns 280 to 419.
        piece.draw(whole, static_cast<float>(-PIECE_W * i), 0);
        atlas.add("puzzle_valentin_piece_" + std::to_string(i + 1), std::move(piece), 0, 0);
    }
    // Moved away only after the loop, since the pieces are cut from `whole`.
    atlas.add("puzzle_valentin_finish", std::move(whole), 0, 0);
    atlas.add("valentin_real", compose(gui, {{"gift_box", 75, 70, 90}, {"diamond", 110, 110, 44}}));
    // The crystal-priced pieces give boosters and lives, not crystals: a gift with a heart.
    atlas.add("valentin_gift", compose(gui, {{"gift_box", 72, 72, 124}, {"icon_heart", 116, 116, 48}}));
}

// Pictures go into `library`, while the movies are returned for the caller to store. `pieces` sets
// the tray's width, the layer count and the timing together.
std::vector<Value> drawPuzzleSaleMovies(SpriteSet& library, const SpriteSet& atlas, const SpriteSet& gui, const std::string& name,
                                        int pieces) {
    const int w = PIECE_W * pieces;
    // The empty tray the pieces land on: the window's paper with the seams of the places.
    Canvas tray(w, PIECE_H);
    tray.fill(sdf::box(w / 2.0f, PIECE_H / 2.0f, w / 2.0f - 1, PIECE_H / 2.0f - 1, 10), hex(0xF2DDC8));
    tray.fill(sdf::ring(sdf::box(w / 2.0f, PIECE_H / 2.0f, w / 2.0f - 5, PIECE_H / 2.0f - 5, 8), 1.5f), hex(0xC9A58A));
    for (int i = 1; i < pieces; ++i) {
        const float x = static_cast<float>(PIECE_W * i);
        // Dashes 8 long every 16 pixels mark each inner seam; the last starts at y = 222 and ends
        // at 230, short of the tray's border.
        for (float y = 14; y < PIECE_H - 14; y += 16) tray.fill(sdf::segment(x, y, x, y + 8, 1.5f), hex(0xC9A58A));
    }
    library.add("tray", std::move(tray));
    for (int i = 0; i < pieces; ++i) {
        const std::string id = "puzzle_valentin_piece_" + std::to_string(i + 1);
        // A copy, because the atlas is read-only here and keeps its own picture.
        library.add(id, Canvas(atlas.find(id).picture));
    }
    Canvas glow(w + 40, PIECE_H + 40);
    // The box is as large as the puzzle itself; the extra 40 pixels give its soft edge a margin of
    // 20 on each side.
    glow.fill(sdf::box((w + 40) / 2.0f, (PIECE_H + 40) / 2.0f, w / 2.0f, PIECE_H / 2.0f, 14), withAlpha(hex(0xFFFFFF), 0.9f), 16.0f);
    library.add("glow", std::move(glow));
    library.copy(gui, "icon_heart", "icon_heart");
    library.copy(gui, "gift_box", "gift_box");
    Canvas halo(140, 140);
    halo.fill(sdf::circle(70, 70, 44), withAlpha(hex(0xFFE38A), 0.7f), 24.0f);
    library.add("gift_halo", std::move(halo));

    std::vector<Value> movies;
    {
        // Layers draw in order: the tray under the pieces, the flash and the hearts over them.
        std::vector<std::string> layers{"tray"};
        // Keys address layers by index: 0 is the tray, 1 to `pieces` the pieces, then the flash,
        // then the hearts. A layer inserted here shifts the indices computed below.
        for (int i = 0; i < pieces; ++i) layers.push_back("piece_" + std::to_string(i + 1));
        layers.push_back("flash");
        constexpr int HEARTS = 6;
        for (int i = 0; i < HEARTS; ++i) layers.push_back("heart_" + std::to_string(i + 1));
        MovieBuilder m(name, layers);
        constexpr int STAGGER = 4, FLIGHT = 14, SETTLE = 3;
        // The frame at which the last piece has flown, settled and rested for 2 frames. Four
        // pieces give 4 * 3 + 14 + 3 + 2 = 31.
        const int landed = STAGGER * (pieces - 1) + FLIGHT + SETTLE + 2;
        m.hold(0, "tray", landed);
        for (int i = 0; i < pieces; ++i) {
            const std::size_t layer = static_cast<std::size_t>(i) + 1;
            const std::string id = "puzzle_valentin_piece_" + std::to_string(i + 1);
            // The centre of the piece's place, measured from the picture's centre: with four
            // pieces -210, -70, 70 and 210.
            const float home = -w / 2.0f + PIECE_W * (i + 0.5f);
            // An empty key delays the start. The first piece has no delay and skips it, which
            // avoids a key of zero length.
            if (i > 0) m.key(layer, Key{.duration = STAGGER * i, .ref = std::nullopt, .tweened = false});
            // Outer pieces come from the sides, inner ones from above and below, each turning in;
            // all stay inside the window, which is centred on what it holds.
            const bool outer = i == 0 || i == pieces - 1;
            // With an odd number of pieces the middle one has home 0 and counts as the right side.
            const float side = home < 0 ? -1.0f : 1.0f;
            Key from{.duration = FLIGHT, .ref = id};
            from.x = outer ? home * 1.1f : home + side * 40;
            from.y = outer ? (i == 0 ? -90.0f : 90.0f) : (i % 2 == 0 ? 130.0f : -130.0f);
            from.scaleX = from.scaleY = 0.55f;
            from.rotation = side * (outer ? 0.9f : 0.5f);
            from.alpha = 0.2f;
            from.ease = -1;
            m.key(layer, from);
            // Lands slightly too large, then shrinks to normal size over the settling frames.
            Key land{.duration = SETTLE, .ref = id, .x = home, .scaleX = 1.06f, .scaleY = 1.06f};
            m.key(layer, land);
            // Fills up the rest so that all the pieces end on frame `landed`: of four, the first
            // rests 14 frames and the last 2.
            m.key(layer, Key{.duration = landed - STAGGER * i - FLIGHT - SETTLE, .ref = id, .x = home, .tweened = false});
        }
        const std::size_t flash = static_cast<std::size_t>(pieces) + 1;
        // The glow starts 4 frames before `landed`, rises for 5 and fades for 10. The last
        // one-frame key gives the fade its end value.
        m.key(flash, Key{.duration = landed - 4, .ref = std::nullopt, .tweened = false});
        m.key(flash, Key{.duration = 5, .ref = "glow", .alpha = 0});
        m.key(flash, Key{.duration = 10, .ref = "glow", .alpha = 0.85f, .ease = -1});
        m.key(flash, Key{.duration = 1, .ref = "glow", .alpha = 0, .tweened = false});
        // Hearts rise from the heart's edge, fanned out, and fade.
        for (int i = 0; i < HEARTS; ++i) {
            const std::size_t layer = flash + 1 + static_cast<std::size_t>(i);
            // Runs evenly from -1 to 1: for six hearts -1, -0.6, -0.2, 0.2, 0.6, 1. It scales both
            // the sideways drift and the tilt.
            const float spread = (static_cast<float>(i) - (HEARTS - 1) / 2.0f) / ((HEARTS - 1) / 2.0f);
            // Each heart waits 2 frames longer than the one before.
            m.key(layer, Key{.duration = landed + 2 * i, .ref = std::nullopt, .tweened = false});
            Key start{.duration = 6, .ref = "icon_heart", .x = spread * 60, .y = 10, .scaleX = 0.1f, .scaleY = 0.1f};
            start.rotation = spread * 0.3f;
            m.key(layer, start);
            Key up{.duration = 18, .ref = "icon_heart", .x = spread * 120, .y = -40, .scaleX = 0.7f, .scaleY = 0.7f};
            up.rotation = spread * 0.3f;
            up.ease = -1;
            m.key(layer, up);
            // The target of the `up` tween. The i % 3 term ends the hearts at -140, -150 or -160,
            // so they don't finish in one line.
            Key gone{.duration = 1, .ref = "icon_heart", .x = spread * 180, .y = -140 - 10.0f * (i % 3), .scaleX = 0.5f, .scaleY = 0.5f};
            gone.rotation = spread * 0.6f;
            gone.alpha = 0;
            gone.tweened = false;
            m.key(layer, gone);
        }
        movies.push_back(m.finish(std::nullopt));
    }
    {
        // The free gift bobs in a warm glow, on a loop.
        MovieBuilder m("valentin_free_gift", {"halo", "gift"});
        // Halo and gift get the same length of 40, so both are back at their start when the loop
        // closes.
        motion::pulse(m, 0, "gift_halo", 40, 0.15f, 0.8f);
        motion::bob(m, 1, "gift_box", 40, 6);
        movies.push_back(m.finish("gift_box"));
    }
    return movies;
}

} // namespace wsp::art::sales
