#pragma once
#include <string>
#include "platform/ui/ILayout.h"

namespace wsp {

// Children in one row or one column with a gap and padding; the other axis aligned by
// "left"/"center"/"right" (or "top"/"middle"/"bottom"). Base of the horizontal and vertical layouts.
class LinearLayout : public ILayout {
public:
    explicit LinearLayout(bool horizontal) : _horizontal(horizontal) {}
    double gap = 0;
    double paddingTop = 0, paddingRight = 0, paddingBottom = 0, paddingLeft = 0;
    std::string horizontalAlign = "left";
    std::string verticalAlign = "top";
    Point layout(const std::vector<LayoutItem>& items, double width, double height) override;

private:
    bool _horizontal;
};

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(true) {}
};

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(false) {}
};

} // namespace wsp
