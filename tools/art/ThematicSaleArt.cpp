#include "ThematicSaleArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Sdf.h"

namespace wsp::art::sales {

namespace {

constexpr int SIZE = 150;

// A picture's parts, each from the GUI atlas, scaled to a width and placed by its centre.
struct Part {
    const char* name;
    float cx, cy, width;
};

Canvas compose(const SpriteSet& gui, std::initializer_list<Part> parts) {
    Canvas picture(SIZE, SIZE);
    // A soft warm glow behind the heap, so it stands off the panel.
    picture.fill(sdf::circle(SIZE / 2.0f, SIZE / 2.0f, SIZE / 2.0f - 26), withAlpha(hex(0xFFC870), 0.45f), 18.0f);
    for (const Part& p : parts) {
        const Canvas& source = gui.find(p.name).picture;
        const float scale = p.width / static_cast<float>(source.width());
        picture.draw(source, p.cx - source.width() * scale / 2, p.cy - source.height() * scale / 2, scale);
    }
    return picture;
}

} // namespace

void drawThematicSale(SpriteSet& atlas, const SpriteSet& gui) {
    atlas.add("autumn_pack_1", compose(gui, {{"leaf_orange", 40, 44, 44}, {"gift_box", 78, 80, 84}, {"diamond", 112, 112, 40}}));
    atlas.add("autumn_pack_2", compose(gui, {{"leaf_orange", 34, 40, 46},
                                             {"leaf_green", 118, 38, 40},
                                             {"gift_box", 56, 88, 78},
                                             {"gift_box", 100, 76, 70},
                                             {"diamond", 78, 118, 40}}));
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
    constexpr int PIECE_W = 150, H = 240;
    const int w = PIECE_W * pieces;
    Canvas whole(w, H);
    whole.fill(sdf::box(w / 2.0f, H / 2.0f, w / 2.0f, H / 2.0f),
               [H](float, float y, float) { return mix(hex(0xFFD6E6), hex(0xE8609A), y / static_cast<float>(H)); });
    // The heart: a square turned on its corner with a circle on each upper side.
    const float cx = w / 2.0f, cy = H / 2.0f + 6, half = 50, reach = half * 0.7071f;
    const auto heart = [=](float x, float y) {
        const float sx = cx, sy = cy + 20;
        const float left = std::hypot(x - (sx - reach), y - (sy - reach)) - half;
        const float right = std::hypot(x - (sx + reach), y - (sy - reach)) - half;
        const float rx = (x - sx) * 0.7071f + (y - sy) * 0.7071f, ry = -(x - sx) * 0.7071f + (y - sy) * 0.7071f;
        const float square = std::max(std::fabs(rx), std::fabs(ry)) - half;
        return std::min({left, right, square});
    };
    whole.fill(heart, hex(0xD0184C), 1.5f);
    whole.fill(sdf::circle(cx - 40, cy - 30, 12), withAlpha(hex(0xFFFFFF), 0.55f), 6.0f);
    for (int i = 0; i < 6; ++i) {
        const float x = 30.0f + static_cast<float>(i) * (w - 60) / 5.0f, y = i % 2 == 0 ? 34.0f : H - 34.0f;
        whole.fill(sdf::circle(x, y, 8), withAlpha(hex(0xFFFFFF), 0.8f), 2.0f);
    }
    for (int i = 0; i < pieces; ++i) {
        Canvas piece(PIECE_W, H);
        piece.draw(whole, static_cast<float>(-PIECE_W * i), 0);
        atlas.add("puzzle_valentin_piece_" + std::to_string(i + 1), std::move(piece), 0, 0);
    }
    atlas.add("puzzle_valentin_finish", std::move(whole), 0, 0);
    atlas.add("valentin_real", compose(gui, {{"gift_box", 75, 70, 90}, {"diamond", 110, 110, 44}}));
}

} // namespace wsp::art::sales
