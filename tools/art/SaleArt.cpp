/*
 * Paints the packs shown in the sale windows and puts a booster's picture into a bubble. Both
 * packs are built the same way: clamp the argument, paint a plate, clip a fan of rays to it, then
 * lay container, gems and sparkles on top in that order. The argument picks from small tables
 * inside each function, so the clamp and the table lengths have to agree. Coordinates are fixed
 * pixels of each canvas and do not scale.
 */
#include "SaleArt.h"

#include <algorithm>
#include <cmath>

#include "Brush.h"

namespace wsp::art::sale {

using namespace sdf;

Canvas virtualSalePicture(int tier) {
    // Keeps metals[tier - 1] and the gem count within their tables: 0 is treated as 1, and 9 as 3.
    tier = std::clamp(tier, 1, 3);
    Canvas cv(300, 200);
    const std::uint32_t metals[] = {0xc8783a, 0xc8d0dc, 0xffc83a};
    const std::uint32_t metal = metals[tier - 1];
    const D plate = box(150, 100, 144, 94, 26);
    brush::outline(cv, plate, 4, hex(0x5a2a10));
    brush::vertical(cv, plate, hex(0x7a3aa8), hex(0xc890ff), 6, 194);
    // Ten thin triangles, 36 degrees apart and about 9 degrees wide. Their length of 260 passes
    // the plate's farthest corner, some 184 px from (150, 120), so the plate's edge and not the
    // ray's end decides where each one stops.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 5;
        const float x = 150 + std::cos(a) * 260, y = 120 + std::sin(a) * 260;
        const float x2 = 150 + std::cos(a + 0.16f) * 260, y2 = 120 + std::sin(a + 0.16f) * 260;
        cv.fill(intersect(polygon({{150, 120}, {x, y}, {x2, y2}}), plate), hex(0xffffff, 0.2f));
    }
    // The chest, open, the lid tipped back.
    const D body = box(150, 146, 70, 32, 6);
    const D lid = rotate(box(150, 96, 72, 14, 6), 150, 96, -0.12f);
    brush::shadow(cv, unite(body, lid), 3, 6);
    brush::outline(cv, unite(body, lid), 3, hex(0x3a1a08));
    brush::jewel(cv, body, hex(0x9a5a2a), 6);
    brush::jewel(cv, lid, hex(0xb06a32), 4);
    cv.fill(box(150, 146, 72, 4), hex(metal));
    cv.fill(box(150, 146, 8, 32), hex(metal));
    // The gems over the rim: more of them the higher the tier.
    const float gems[][3] = {{120, 114, 14}, {150, 108, 16}, {180, 114, 14}, {104, 100, 11}, {196, 100, 11},
                             {136, 92, 12}, {166, 90, 13}, {150, 76, 12}, {120, 80, 10}};
    // Gives 3, 6 or 9 gems for tiers 1 to 3. The table has exactly nine entries, and a lower tier
    // uses its first ones, so the order of the rows decides what a small heap looks like.
    const int count = 3 + 3 * (tier - 1);
    for (int i = 0; i < count; ++i) {
        // A square turned by about 45 degrees. Half a side of 0.7 r gives half a diagonal of about
        // r, so the third number in the table is the gem's reach: 14 makes a side of 9.8 and a
        // reach of nearly 14.
        const D gem = rotate(box(gems[i][0], gems[i][1], gems[i][2] * 0.7f, gems[i][2] * 0.7f, 2), gems[i][0], gems[i][1], 0.785f);
        brush::outline(cv, gem, 2, hex(0x0a3a6a));
        brush::jewel(cv, gem, hex(0x3ac8ff), gems[i][2] * 0.25f);
    }
    for (int i = 0; i < tier + 1; ++i) brush::sparkle(cv, 60.0f + 90.0f * static_cast<float>(i), 40.0f + 20.0f * static_cast<float>(i % 2), 12);
    return cv;
}

Canvas realSalePicture(int look) {
    // Both colour tables have five entries, so a sixth look needs a row in each and a new upper
    // limit here.
    look = std::clamp(look, 0, 4);
    Canvas cv(280, 160);
    const std::uint32_t tops[] = {0x2a6ad0, 0x2a9a6a, 0xc84a2a, 0x8a3ac8, 0xd08a1a};
    const std::uint32_t bottoms[] = {0x9ad0ff, 0xa0f0c0, 0xffb080, 0xe0a0ff, 0xffe08a};
    const D plate = box(140, 80, 134, 74, 22);
    brush::outline(cv, plate, 4, hex(0x3a1a08));
    brush::vertical(cv, plate, hex(tops[look]), hex(bottoms[look]), 6, 154);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6;
        const float x = 140 + std::cos(a) * 240, y = 96 + std::sin(a) * 240;
        const float x2 = 140 + std::cos(a + 0.14f) * 240, y2 = 96 + std::sin(a + 0.14f) * 240;
        cv.fill(intersect(polygon({{140, 96}, {x, y}, {x2, y2}}), plate), hex(0xffffff, 0.18f));
    }
    // A gift box on the left, its ribbon the metal of the pack, and a heap of gems beside it.
    const D gift = box(92, 110, 40, 32, 5);
    const D lid = box(92, 76, 46, 10, 4);
    brush::shadow(cv, unite(gift, lid), 3, 6);
    brush::outline(cv, unite(gift, lid), 3, hex(0x3a1a08));
    brush::jewel(cv, gift, hex(0xd83a5a), 5);
    brush::jewel(cv, lid, hex(0xe85a7a), 3);
    // Painted after the box and the lid so that it runs across both: it spans y 64 to 144, 2 px
    // past the lid's top and the box's bottom.
    cv.fill(box(92, 104, 7, 40), hex(0xffd23a));
    // The bow is two ellipses mirrored about x = 92, the ribbon's middle, with opposite tilts.
    cv.fill(unite(rotate(ellipse(80, 62, 12, 7), 80, 62, -0.5f), rotate(ellipse(104, 62, 12, 7), 104, 62, 0.5f)), hex(0xffd23a));
    const float gems[][3] = {{166, 124, 16}, {200, 126, 16}, {232, 122, 14}, {182, 100, 15}, {216, 100, 15}, {198, 76, 14}};
    for (const auto& g : gems) {
        const D gem = rotate(box(g[0], g[1], g[2] * 0.7f, g[2] * 0.7f, 2), g[0], g[1], 0.785f);
        brush::outline(cv, gem, 2, hex(0x0a3a6a));
        brush::jewel(cv, gem, hex(0x3ac8ff), g[2] * 0.25f);
    }
    for (int i = 0; i < 3; ++i) brush::sparkle(cv, 50.0f + 90.0f * static_cast<float>(i), 30.0f + 14.0f * static_cast<float>(i % 2), 11);
    return cv;
}

// The order makes the bubble: tinted film and rim first, the booster centred on them, and the
// gloss last so that the highlight lies over the booster.
Canvas startBoosterInBubble(Canvas booster) {
    Canvas cv(96, 96);
    cv.fill(circle(48, 48, 44), hex(0x9ad8ff, 0.35f));
    brush::outline(cv, circle(48, 48, 44), 3, hex(0x2a6ad0));
    cv.draw(booster, 48 - booster.width() / 2, 48 - booster.height() / 2);
    brush::gloss(cv, ellipse(34, 26, 14, 7), circle(48, 48, 44), 0.55f);
    return cv;
}

} // namespace wsp::art::sale
