#pragma once
#include <memory>
#include <vector>
#include "platform/culling/ICullingContainer.h"
#include "platform/display/Sprite.h"

namespace wsp {

// A sprite whose display children are only those of its added objects that meet the visible
// rectangle, found through a quadtree over a fixed world rectangle. Bounds are taken when an
// object is added and again at refresh(); objects that move between refreshes are culled by
// their old place. With keepOrder the shown children keep the order they were added in (a
// layer whose items overlap); otherwise the order follows the tree. Objects reaching outside
// the world rectangle live in the root node and are still culled by their bounds.
class QuadtreeSprite : public Sprite, public ICullingContainer {
public:
    explicit QuadtreeSprite(Rectangle world, bool keepOrder = false, int maxDepth = 8, int nodeCapacity = 8);
    ~QuadtreeSprite() override;

    void addCulledChild(DisplayObjectPtr child) override;
    void setVisibleRect(const Rectangle& rect) override;
    const Rectangle& visibleRect() const override { return _visible; }
    void refresh() override;
    void clearCulled(bool dispose = false) override;
    int numCulledChildren() const override { return static_cast<int>(_items.size()); }
    DisplayObjectContainer& container() override { return *this; }

    const Rectangle& world() const { return _world; }
    void dispose() override;

private:
    struct Item {
        DisplayObjectPtr object;
        Rectangle bounds;
        int order = 0;
    };
    struct Node;

    void insert(int item);
    void rebuildTree();
    void reserveFrameVectors();
    void updateShown();

    Rectangle _world;
    bool _keepOrder;
    int _maxDepth;
    int _nodeCapacity;
    Rectangle _visible;
    std::vector<Item> _items;
    std::unique_ptr<Node> _root;
    // Kept between frames, so culling a frame allocates nothing once warm.
    std::vector<int> _query;
    std::vector<const Node*> _stack;
    std::vector<char> _wanted;
};

} // namespace wsp
