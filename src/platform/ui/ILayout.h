#pragma once
#include <vector>
#include "platform/core/Value.h"
#include "platform/geom/Point.h"

namespace wsp {

class DisplayObject;

// One child a layout places, with the layout data the group keeps for it (anchors and such).
struct LayoutItem {
    DisplayObject* object = nullptr;
    const Value* data = nullptr; // never null while laying out; null Value when none
};

// Places a group's children inside its box. A box side of 0 means "not set": the layout uses
// what the children need. Returns the size the content takes.
class ILayout {
public:
    virtual ~ILayout() = default;
    virtual Point layout(const std::vector<LayoutItem>& items, double width, double height) = 0;
};

// Moves an object so that its bounds' top-left corner (in its parent's space) lands on (x, y),
// whatever its pivot or scale.
void placeItem(DisplayObject& object, double x, double y);
// The object's bounds size in its parent's space.
Point itemSize(const DisplayObject& object);

} // namespace wsp
