#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Painter.h"

namespace wsp {

namespace {

// A tree change is announced only when someone listens (on the object, or above it for a bubbling
// event): culled layers add and remove children every frame, and an event nobody hears would
// cost an allocation each time.
bool heard(const DisplayObject& object, const char* type, bool bubbles) {
    if (object.hasEventListener(type)) return true;
    if (!bubbles) return false;
    for (const DisplayObject* d = object.parent(); d != nullptr; d = d->parent()) {
        if (d->hasEventListener(type)) return true;
    }
    return false;
}

// The names as strings made once: "removedFromStage" is past the inline size of a string, and
// every chip view that listens for it would otherwise cost an allocation per removal.
const std::string& addedName() {
    static const std::string name = DisplayObject::ADDED;
    return name;
}
const std::string& removedName() {
    static const std::string name = DisplayObject::REMOVED;
    return name;
}
const std::string& addedToStageName() {
    static const std::string name = DisplayObject::ADDED_TO_STAGE;
    return name;
}
const std::string& removedFromStageName() {
    static const std::string name = DisplayObject::REMOVED_FROM_STAGE;
    return name;
}

} // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : _children) c->_parent = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) return nullptr;
    // A container may not become its own descendant.
    for (DisplayObject* p = this; p != nullptr; p = p->parent()) {
        if (p == child.get()) return nullptr;
    }
    DisplayObject* raw = child.get();
    if (raw->_parent == this) {
        setChildIndex(raw, index);
        return raw;
    }
    if (raw->_parent != nullptr) raw->_parent->removeChild(raw);
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, std::move(child));
    raw->_parent = this;
    if (heard(*raw, ADDED, true)) raw->dispatchStaticEvent(addedName(), true);
    if (stage() != nullptr) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(raw)) c->broadcast(addedToStageName());
        else if (heard(*raw, ADDED_TO_STAGE, false)) raw->dispatchStaticEvent(addedToStageName());
    }
    return raw;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    const int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr child = _children[static_cast<std::size_t>(index)];
    if (heard(*child, REMOVED, true)) child->dispatchStaticEvent(removedName(), true);
    if (stage() != nullptr) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) c->broadcast(removedFromStageName());
        else if (heard(*child, REMOVED_FROM_STAGE, false)) child->dispatchStaticEvent(removedFromStageName());
    }
    // Listeners may have moved things: find the child again before erasing it.
    const int now = getChildIndex(child.get());
    if (now >= 0) {
        _children.erase(_children.begin() + now);
        child->_parent = nullptr;
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(bool dispose) {
    while (!_children.empty()) removeChildAt(numChildren() - 1, dispose);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[static_cast<std::size_t>(index)].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : _children) {
        if (c->name() == name) return c.get();
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    DisplayObjectPtr keep = _children[static_cast<std::size_t>(from)];
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, std::move(keep));
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    const int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) return;
    std::swap(_children[static_cast<std::size_t>(ia)], _children[static_cast<std::size_t>(ib)]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o != nullptr; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    if (_children.empty()) return BoundsBuilder().result(getTransformationMatrix(targetSpace).transform({0, 0}));
    BoundsBuilder bounds;
    for (const auto& c : _children) bounds.add(c->getBounds(targetSpace));
    return bounds.result();
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Top-most first.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = getChildAt(i);
        if (child == nullptr) continue;
        const Point p = child->transformationMatrix().inverted().transform(local);
        if (child->mask() && !child->mask()->rect().contains(p)) continue;
        if (DisplayObject* hit = child->hitTest(p)) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::render(Painter& painter) {
    for (const auto& child : _children) {
        if (!child->visible() || child->alpha() <= 0) continue;
        painter.pushState(*child);
        const ClipMaskPtr& mask = child->mask();
        // The mask clips the filtered result, shadows included.
        const bool drawable = !mask || painter.pushClip(mask->rect());
        if (drawable) {
            if (const DisplayFilterPtr& filter = child->filter()) {
                for (const FilterPass& pass : filter->passes()) {
                    painter.pushPass(pass);
                    child->render(painter);
                    painter.popState();
                }
            } else {
                child->render(painter);
            }
        }
        if (mask) painter.popClip();
        painter.popState();
    }
}

void DisplayObjectContainer::dispose() {
    for (auto& c : _children) {
        c->dispose();
        c->_parent = nullptr;
    }
    _children.clear();
    DisplayObject::dispose();
}

namespace {

// Whether anything in the subtree listens: a walk that allocates nothing.
bool heardBelow(const DisplayObject& object, const char* type) {
    if (object.hasEventListener(type)) return true;
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (int i = 0; i < c->numChildren(); ++i) {
            if (heardBelow(*c->getChildAt(i), type)) return true;
        }
    }
    return false;
}

} // namespace

void DisplayObjectContainer::broadcast(const std::string& type) {
    // A culled layer moves whole subtrees on and off the stage every frame; when nobody in
    // them listens, the announcement costs nothing.
    if (!heardBelow(*this, type.c_str())) return;
    // Children first collected so listeners that change the tree don't disturb the walk. The
    // lists are kept for the next broadcast, one set per nesting level (a listener may change
    // the tree and broadcast again).
    struct Walk {
        std::vector<DisplayObject*> all;
        std::vector<DisplayObjectPtr> keep;
        std::vector<DisplayObject*> stack;
    };
    thread_local std::vector<std::unique_ptr<Walk>> walks;
    thread_local std::size_t depth = 0;
    if (walks.size() <= depth) walks.push_back(std::make_unique<Walk>());
    Walk& walk = *walks[depth];
    struct Level {
        Walk& walk;
        std::size_t& depth;
        ~Level() {
            walk.all.clear();
            walk.keep.clear();
            walk.stack.clear();
            --depth;
        }
    } level{walk, depth};
    ++depth;
    walk.stack.push_back(this);
    while (!walk.stack.empty()) {
        DisplayObject* o = walk.stack.back();
        walk.stack.pop_back();
        walk.all.push_back(o);
        if (auto p = o->weak_from_this().lock()) walk.keep.push_back(std::move(p));
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(o)) {
            for (auto it = c->_children.rbegin(); it != c->_children.rend(); ++it) walk.stack.push_back(it->get());
        }
    }
    for (DisplayObject* o : walk.all) o->dispatchStaticEvent(type);
}

} // namespace wsp
