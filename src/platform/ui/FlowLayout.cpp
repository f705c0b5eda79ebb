/*
 * Runs a cursor along the row and tracks the tallest item for the next row's offset.
 */
#include "platform/ui/FlowLayout.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"

namespace wsp {

Point FlowLayout::layout(const std::vector<LayoutItem>& items, double width, double) {
    double x = padding, y = padding, rowH = 0, maxX = padding;
    for (const LayoutItem& it : items) {
        const Point s = itemSize(*it.object);
        // The `x > padding` test keeps an item wider than the box from wrapping out of an empty
        // row. Width 100, padding 10: an item of 40 at x 55 ends at 95, past 90, and wraps.
        if (width > 0 && x > padding && x + s.x > width - padding) {
            x = padding;
            y += rowH + verticalGap;
            rowH = 0;
        }
        placeItem(*it.object, x, y);
        x += s.x + horizontalGap;
        maxX = std::max(maxX, x - horizontalGap);
        rowH = std::max(rowH, s.y);
    }
    return {maxX + padding, y + rowH + padding};
}

} // namespace wsp
