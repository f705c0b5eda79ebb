#pragma once
#include "platform/ui/ILayout.h"

namespace wsp {

// Children pinned to the box's edges by their layout data: "left", "right", "top", "bottom"
// (distances; both of a pair stretch the child), "horizontalCenter", "verticalCenter" (offsets
// from the middle). A child without data keeps its place.
class AnchorLayout : public ILayout {
public:
    Point layout(const std::vector<LayoutItem>& items, double width, double height) override;
};

} // namespace wsp
