#pragma once
#include <algorithm>

#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace wsp {

// A display object with children drawn in order, the last on top. Adding a child that has a
// parent moves it. Children hear "added"/"removed"; a subtree joining or leaving the stage hears
// "addedToStage"/"removedFromStage" on every object in it.
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    int numChildren() const { return static_cast<int>(_children.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return _children; }

    // Adds on top. Returns the child.
    DisplayObject* addChild(DisplayObjectPtr child);
    // Index is clamped to 0..numChildren.
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    // Removing an object that is not a child does nothing. Returns the child kept alive, or null.
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);
    DisplayObject* getChildAt(int index) const;
    // First direct child with the name, or none.
    DisplayObject* getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to an index (clamped).
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    bool contains(const DisplayObject* object) const;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;
    void dispose() override;

    // Room for that many children, so containers that change children every frame never grow;
    // also for the owner of effects that come and go on a container it does not own.
    void reserveChildren(std::size_t count) {
        if (_children.capacity() < count) _children.reserve(std::max(count, 2 * _children.capacity()));
    }

protected:
    // Called when this container joins or leaves the stage.
    void broadcast(const std::string& type);

private:
    std::vector<DisplayObjectPtr> _children;
};

} // namespace wsp
