/*
 * Positions each child by its anchors, one axis at a time, and returns the box grown to the right
 * and bottom edges of children that reach past it.
 */
#include "platform/ui/AnchorLayout.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"

namespace wsp {

Point AnchorLayout::layout(const std::vector<LayoutItem>& items, double width, double height) {
    Point content{width, height};
    for (const LayoutItem& it : items) {
        const Value& d = *it.data;
        DisplayObject& o = *it.object;
        auto axis = [&](const char* lo, const char* hi, const char* centre, double box, bool horizontal) {
            const bool hasLo = d[lo].isNumber(), hasHi = d[hi].isNumber(), hasC = d[centre].isNumber();
            if (!hasLo && !hasHi && !hasC) return;
            // Stretching comes before measuring, so the position uses the new size. In a box of
            // 200, left 10 and right 20 give 170. An unset box side has nothing to stretch to, and
            // the low edge alone decides.
            if (hasLo && hasHi && box > 0) {
                const double size = std::max(0.0, box - d[lo].asNumber() - d[hi].asNumber());
                if (horizontal) o.setWidth(size); else o.setHeight(size);
            }
            const Point s = itemSize(o);
            const double extent = horizontal ? s.x : s.y;
            double pos = 0;
            // The low edge wins over the high one, and both over the centre. Box 200, extent 50
            // and right 20 give 130.
            if (hasLo) pos = d[lo].asNumber();
            else if (hasHi) pos = box - extent - d[hi].asNumber();
            else pos = (box - extent) / 2 + d[centre].asNumber();
            // The other axis gets its current bounds back, so it stays put.
            const Rectangle b = o.getBounds(o.parent());
            if (horizontal) placeItem(o, pos, b.y); else placeItem(o, b.x, pos);
        };
        axis("left", "right", "horizontalCenter", width, true);
        axis("top", "bottom", "verticalCenter", height, false);
        const Rectangle b = o.getBounds(o.parent());
        content.x = std::max(content.x, b.right());
        content.y = std::max(content.y, b.bottom());
    }
    return content;
}

} // namespace wsp
