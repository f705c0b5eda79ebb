#pragma once
#include "platform/culling/ICullingContainer.h"
#include "platform/display/Sprite.h"

namespace wsp {

// The twin of QuadtreeSprite for layers that never cull (a map drawn as one picture): the same
// operations, every added object is always a child, in the order it was added.
class NonCullingSprite : public Sprite, public ICullingContainer {
public:
    void addCulledChild(DisplayObjectPtr child) override {
        if (child) addChild(std::move(child));
    }
    void setVisibleRect(const Rectangle& rect) override { _visible = rect; }
    const Rectangle& visibleRect() const override { return _visible; }
    void refresh() override {}
    void clearCulled(bool dispose = false) override { removeChildren(dispose); }
    int numCulledChildren() const override { return numChildren(); }
    DisplayObjectContainer& container() override { return *this; }

private:
    Rectangle _visible;
};

} // namespace wsp
