/*
 * Places children on a grid of equal cells and reports the box they fill. A first pass over the
 * items finds the largest width and height, which every cell takes; the count per line then
 * follows from an explicit setting, the room given or, with neither, the item count.
 */
#include "platform/ui/TiledLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"

namespace wsp {

Point TiledLayout::layout(const std::vector<LayoutItem>& items, double width, double height) {
    if (items.empty()) return {2 * padding, 2 * padding};
    double tileW = 0, tileH = 0;
    for (const LayoutItem& it : items) {
        const Point s = itemSize(*it.object);
        tileW = std::max(tileW, s.x);
        tileH = std::max(tileH, s.y);
    }
    const int n = static_cast<int>(items.size());
    // How many tiles go along the filling direction before wrapping.
    int perLine = n;
    if (_rows) {
        // With width 100, padding 5, gap 10 and tiles 20 wide, (100 - 10 + 10) / 30 floors to 3;
        // the added gap is there because the last tile needs none after it.
        if (requestedColumns > 0) perLine = requestedColumns;
        else if (width > 0) perLine = static_cast<int>(std::floor((width - 2 * padding + horizontalGap) / (tileW + horizontalGap)));
    } else {
        if (requestedRows > 0) perLine = requestedRows;
        else if (height > 0) perLine = static_cast<int>(std::floor((height - 2 * padding + verticalGap) / (tileH + verticalGap)));
    }
    // At least one per line, even when the box is narrower than a tile.
    perLine = std::clamp(perLine, 1, n);
    const int lines = (n + perLine - 1) / perLine;
    for (int i = 0; i < n; ++i) {
        const int col = _rows ? i % perLine : i / perLine;
        const int row = _rows ? i / perLine : i % perLine;
        const Point s = itemSize(*items[i].object);
        placeItem(*items[i].object, padding + col * (tileW + horizontalGap) + (tileW - s.x) / 2,
                  padding + row * (tileH + verticalGap) + (tileH - s.y) / 2);
    }
    const int cols = _rows ? perLine : lines, rows = _rows ? lines : perLine;
    return {2 * padding + cols * tileW + (cols - 1) * horizontalGap, 2 * padding + rows * tileH + (rows - 1) * verticalGap};
}

} // namespace wsp
