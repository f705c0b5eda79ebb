/*
 * Keeps objects in a quadtree and makes display children of those whose stored bounds meet the
 * visible rectangle. _items owns the objects in the order they were added, and tree nodes hold
 * only indices into it, so the two must change together. Adding files one index through insert;
 * refresh measures again and rebuilds the whole tree. updateShown then walks the tree and brings
 * the child list in line with what it finds. The query, flag and stack vectors are scratch space
 * sized ahead by reserveFrameVectors.
 */
#include "platform/culling/QuadtreeSprite.h"

#include <algorithm>
#include <array>

namespace wsp {

// The four kids are made together or not at all, so split() need only look at the first.
struct QuadtreeSprite::Node {
    Rectangle area;
    int depth = 0;
    std::vector<int> items;
    std::array<std::unique_ptr<Node>, 4> kids;
    bool split() const { return kids[0] != nullptr; }
};

namespace {
// Zero-size bounds (an empty sprite) still meet a rectangle that contains their point.
bool meets(const Rectangle& a, const Rectangle& b) {
    return a.x <= b.right() && a.right() >= b.x && a.y <= b.bottom() && a.bottom() >= b.y;
}
bool inside(const Rectangle& inner, const Rectangle& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}
} // namespace

QuadtreeSprite::QuadtreeSprite(Rectangle world, bool keepOrder, int maxDepth, int nodeCapacity)
    : _world(world), _keepOrder(keepOrder), _maxDepth(std::clamp(maxDepth, 0, 16)),
      _nodeCapacity(std::max(1, nodeCapacity)), _visible(world) {
    // insert and updateShown use _root unchecked, so it must exist from here on.
    rebuildTree();
}

// Defined here because destroying _root needs the complete Node.
QuadtreeSprite::~QuadtreeSprite() = default;

// Trusts the stored bounds and leaves the display children alone: measure before calling it, and
// call updateShown afterwards if the view may change.
void QuadtreeSprite::rebuildTree() {
    _root = std::make_unique<Node>();
    _root->area = _world;
    for (int i = 0; i < static_cast<int>(_items.size()); ++i) insert(i);
    reserveFrameVectors();
}

void QuadtreeSprite::reserveFrameVectors() {
    // Sized for the worst frame (every item shown), so no frame grows them.
    const auto room = [](auto& v, std::size_t n) {
        // Doubling keeps a run of additions from reallocating each time: needing 9 with room for 8
        // reserves 16.
        if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
    };
    room(_query, _items.size());
    room(_wanted, _items.size());
    // A pop that pushes four kids adds three net, at most once per level: depth 8 peaks at 1 + 3 *
    // 8 = 25, within the 28 reserved.
    room(_stack, static_cast<std::size_t>(3 * _maxDepth + 4));
    reserveChildren(_items.size());
}

void QuadtreeSprite::insert(int index) {
    const Rectangle& b = _items[index].bounds;
    Node* node = _root.get();
    while (true) {
        if (node->split()) {
            Node* into = nullptr;
            for (auto& kid : node->kids) {
                if (inside(b, kid->area)) {
                    into = kid.get();
                    break;
                }
            }
            // Fits no quarter wholly, so it stays in this node, even beyond the capacity.
            if (into == nullptr) break;
            node = into;
            continue;
        }
        if (static_cast<int>(node->items.size()) < _nodeCapacity || node->depth >= _maxDepth) break;
        // Split and push down what fits wholly into a quarter.
        const double hw = node->area.width / 2, hh = node->area.height / 2;
        for (int q = 0; q < 4; ++q) {
            node->kids[q] = std::make_unique<Node>();
            // q % 2 picks the column and q / 2 the row: in a 100 by 100 area at 0,0, q = 1 starts
            // at 50,0 and q = 2 at 0,50.
            node->kids[q]->area = {node->area.x + (q % 2) * hw, node->area.y + (q / 2) * hh, hw, hh};
            node->kids[q]->depth = node->depth + 1;
        }
        std::vector<int> keep;
        for (int it : node->items) {
            bool moved = false;
            for (auto& kid : node->kids) {
                if (inside(_items[it].bounds, kid->area)) {
                    kid->items.push_back(it);
                    moved = true;
                    break;
                }
            }
            if (!moved) keep.push_back(it);
        }
        node->items.swap(keep);
    }
    node->items.push_back(index);
}

void QuadtreeSprite::addCulledChild(DisplayObjectPtr child) {
    if (!child) return;
    child->removeFromParent();
    Item item;
    // Measured before the pointer is moved away on the next statement.
    item.bounds = boundsInParentSpace(*child);
    item.object = std::move(child);
    item.order = static_cast<int>(_items.size());
    _items.push_back(std::move(item));
    insert(static_cast<int>(_items.size()) - 1);
    reserveFrameVectors();
    if (meets(_items.back().bounds, _visible)) {
        if (_keepOrder) {
            updateShown();
        } else {
            addChild(_items.back().object);
        }
    }
}

void QuadtreeSprite::setVisibleRect(const Rectangle& rect) {
    if (rect == _visible) return;
    _visible = rect;
    updateShown();
}

void QuadtreeSprite::refresh() {
    for (Item& item : _items) {
        item.bounds = boundsInParentSpace(*item.object);
    }
    rebuildTree();
    updateShown();
}

void QuadtreeSprite::updateShown() {
    _query.clear();
    std::vector<const Node*>& stack = _stack;
    stack.clear();
    stack.push_back(_root.get());
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        for (int it : node->items) {
            if (meets(_items[it].bounds, _visible)) _query.push_back(it);
        }
        if (node->split()) {
            for (const auto& kid : node->kids) {
                // Items in a kid lie wholly within its area, so skipping a kid that misses the
                // rectangle loses none of them.
                if (meets(kid->area, _visible)) stack.push_back(kid.get());
            }
        }
    }
    // Indices follow the order of adding, so sorting them restores it.
    if (_keepOrder) std::sort(_query.begin(), _query.end());
    // Children that stay are not removed and re-added: only the changes send events.
    std::vector<char>& wanted = _wanted;
    wanted.assign(_items.size(), 0);
    for (int it : _query) wanted[it] = 1;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        // The parent check leaves alone an object that has since been moved to another container.
        if (!wanted[i] && _items[i].object->parent() == this) removeChild(_items[i].object.get());
    }
    // Position k is settled from the front. With items 1 and 3 shown and 2 now wanted, 2 goes in
    // at index 1 and pushes 3 to index 2, where it belongs.
    for (std::size_t k = 0; k < _query.size(); ++k) {
        DisplayObject* obj = _items[_query[k]].object.get();
        if (obj->parent() != this) {
            addChildAt(_items[_query[k]].object, static_cast<int>(k));
        } else if (_keepOrder && getChildIndex(obj) != static_cast<int>(k)) {
            setChildIndex(obj, static_cast<int>(k));
        }
    }
}

// Disposal goes through _items, not the children, so that culled objects are reached too.
void QuadtreeSprite::clearCulled(bool dispose) {
    removeChildren(false);
    if (dispose) {
        for (Item& item : _items) item.object->dispose();
    }
    _items.clear();
    rebuildTree();
}

void QuadtreeSprite::dispose() {
    clearCulled(true);
    Sprite::dispose();
}

} // namespace wsp
