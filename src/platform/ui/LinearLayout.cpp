#include "platform/ui/LinearLayout.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"

namespace wsp {

namespace {
// Offset of an item of size `item` in a span of size `span` by alignment word.
double align(const std::string& how, double span, double item) {
    if (how == "center" || how == "middle") return (span - item) / 2;
    if (how == "right" || how == "bottom") return span - item;
    return 0;
}
} // namespace

Point LinearLayout::layout(const std::vector<LayoutItem>& items, double width, double height) {
    double main = 0, cross = 0;
    for (const LayoutItem& it : items) {
        const Point s = itemSize(*it.object);
        main += _horizontal ? s.x : s.y;
        cross = std::max(cross, _horizontal ? s.y : s.x);
    }
    if (!items.empty()) main += gap * static_cast<double>(items.size() - 1);
    const double contentW = (_horizontal ? main : cross) + paddingLeft + paddingRight;
    const double contentH = (_horizontal ? cross : main) + paddingTop + paddingBottom;
    const double boxW = width > 0 ? width : contentW, boxH = height > 0 ? height : contentH;
    const double innerW = boxW - paddingLeft - paddingRight, innerH = boxH - paddingTop - paddingBottom;
    // The run as a whole is aligned along the main axis, each item across it.
    double pos = _horizontal ? paddingLeft + align(horizontalAlign, innerW, main)
                             : paddingTop + align(verticalAlign, innerH, main);
    for (const LayoutItem& it : items) {
        const Point s = itemSize(*it.object);
        if (_horizontal) {
            placeItem(*it.object, pos, paddingTop + align(verticalAlign, innerH, s.y));
            pos += s.x + gap;
        } else {
            placeItem(*it.object, paddingLeft + align(horizontalAlign, innerW, s.x), pos);
            pos += s.y + gap;
        }
    }
    return {contentW, contentH};
}

} // namespace wsp
