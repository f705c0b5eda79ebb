#include "ThematicSaleArt.h"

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
    atlas.add("autumn_pack_1", compose(gui, {{"leaf_orange", 40, 44, 44}, {"gift_box", 78, 80, 84}, {"icon_coin", 112, 112, 40}}));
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

} // namespace wsp::art::sales
