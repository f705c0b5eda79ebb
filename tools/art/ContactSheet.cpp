/*
 * Collects captioned pictures and lays them out on one sheet for viewing together. add stores
 * scaled copies in order; render first places them all in rows, because the sheet's height is
 * known only after that, and then paints background, tiles and captions.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "Sdf.h"

namespace wsp::art {

void ContactSheet::add(std::string caption, const Canvas& picture, float scale) {
    // At least one pixel each way, however small the scale.
    Canvas scaled(std::max(1, static_cast<int>(std::ceil(static_cast<float>(picture.width()) * scale))),
                  std::max(1, static_cast<int>(std::ceil(static_cast<float>(picture.height()) * scale))));
    scaled.draw(picture, 0, 0, scale);
    _tiles.push_back(Tile{std::move(caption), std::move(scaled)});
}

Canvas ContactSheet::render(TextPainter& text, int width) const {
    constexpr int GAP = 12, CAPTION = 22;
    // Flow the tiles in rows, tallest of each row sets its height.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = GAP, y = GAP, row = 0;
    for (const Tile& t : _tiles) {
        const int w = std::max(t.picture.width(), static_cast<int>(text.measure(t.caption, 14)) + 8);
        // x > GAP lets a tile wider than the sheet stay on its row when it is the first there,
        // instead of leaving an empty row.
        if (x + w + GAP > width && x > GAP) {
            x = GAP;
            y += row + CAPTION + GAP;
            row = 0;
        }
        places.push_back({x, y});
        x += w + GAP;
        row = std::max(row, t.picture.height());
    }
    const int height = y + row + CAPTION + GAP;
    Canvas sheet(width, height);
    // A constant distance of -1 counts as inside everywhere, so the gradient covers the whole
    // sheet.
    sheet.fill([](float, float) { return -1.0f; }, [&](float, float py, float) {
        return mix(hex(0x3a4a6a), hex(0x1e2236), py / static_cast<float>(height));
    });
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const Tile& t = _tiles[i];
        const float px = static_cast<float>(places[i].x), py = static_cast<float>(places[i].y);
        const float w = static_cast<float>(t.picture.width()), h = static_cast<float>(t.picture.height());
        // Keeps the fill from visiting the entire sheet for each tile. The backing reaches 3
        // pixels past the picture and the clip 4, which leaves room for its soft edge.
        sheet.clip(static_cast<int>(px) - 4, static_cast<int>(py) - 4, static_cast<int>(px + w) + 4, static_cast<int>(py + h) + 4);
        sheet.fill(sdf::box(px + w / 2, py + h / 2, w / 2 + 3, h / 2 + 3, 4), withAlpha(hex(0x8a9ac0), 0.25f));
        sheet.clearClip();
        sheet.draw(t.picture, px, py);
        text.draw(sheet, t.caption, px + std::max(w, text.measure(t.caption, 14) + 8) / 2, py + h + 17, 14, hex(0xffffff),
                  hex(0xdde4ff), hex(0x101018), 1.5f);
    }
    return sheet;
}

} // namespace wsp::art
