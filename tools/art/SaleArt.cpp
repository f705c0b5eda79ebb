#include "SaleArt.h"

#include <algorithm>
#include <cmath>

#include "Brush.h"

namespace wsp::art::sale {

using namespace sdf;

Canvas virtualSalePicture(int tier) {
    tier = std::clamp(tier, 1, 3);
    Canvas cv(300, 200);
    const std::uint32_t metals[] = {0xc8783a, 0xc8d0dc, 0xffc83a};
    const std::uint32_t metal = metals[tier - 1];
    const D plate = box(150, 100, 144, 94, 26);
    brush::outline(cv, plate, 4, hex(0x5a2a10));
    brush::vertical(cv, plate, hex(0x7a3aa8), hex(0xc890ff), 6, 194);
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
    const int count = 3 + 3 * (tier - 1);
    for (int i = 0; i < count; ++i) {
        const D gem = rotate(box(gems[i][0], gems[i][1], gems[i][2] * 0.7f, gems[i][2] * 0.7f, 2), gems[i][0], gems[i][1], 0.785f);
        brush::outline(cv, gem, 2, hex(0x0a3a6a));
        brush::jewel(cv, gem, hex(0x3ac8ff), gems[i][2] * 0.25f);
    }
    for (int i = 0; i < tier + 1; ++i) brush::sparkle(cv, 60.0f + 90.0f * static_cast<float>(i), 40.0f + 20.0f * static_cast<float>(i % 2), 12);
    return cv;
}

} // namespace wsp::art::sale
