#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

class DisplayObjectContainer;

// What the map layers ask of a container that may cull: add children, give it the rectangle
// that is seen (in the container's space), refresh after many additions or moves, empty it.
// The culling and the non-culling containers both offer it, so a layer can be either.
class ICullingContainer {
public:
    virtual ~ICullingContainer() = default;
    virtual void addCulledChild(DisplayObjectPtr child) = 0;
    virtual void setVisibleRect(const Rectangle& rect) = 0;
    virtual const Rectangle& visibleRect() const = 0;
    // Takes the children's current bounds and shows those that meet the visible rectangle.
    virtual void refresh() = 0;
    // Removes every child (disposing them when asked).
    virtual void clearCulled(bool dispose = false) = 0;
    // Every child added, shown or not.
    virtual int numCulledChildren() const = 0;
    virtual DisplayObjectContainer& container() = 0;
};

} // namespace wsp
