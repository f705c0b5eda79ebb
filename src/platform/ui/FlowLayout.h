#pragma once
#include "platform/ui/ILayout.h"

namespace wsp {

// Children left to right, wrapping to a new row when the next would cross the box's width
// (no width: one row). Rows are as high as their tallest child.
class FlowLayout : public ILayout {
public:
    double horizontalGap = 0, verticalGap = 0;
    double padding = 0;
    Point layout(const std::vector<LayoutItem>& items, double width, double height) override;
};

} // namespace wsp
