/*
 * Places display objects in a tree, measures them and sends their events. Setters that affect the
 * transform store a number and mark the matrix dirty; transformationMatrix rebuilds it on the next
 * read. Conversions between spaces concatenate these matrices along the parent links, and width
 * and height are measured from the resulting bounds instead of being stored. Tween access by name
 * goes through the same getters and setters. As parent links do not own anything, dispatching
 * takes shared pointers first, so a listener can detach objects without destroying them midway.
 */
#include "platform/display/DisplayObject.h"

#include <memory>
#include <vector>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace wsp {

// Infinite or NaN input gives 0, and a value already in range comes back unchanged, so both -pi
// and pi can occur.
double normalizeAngle(double radians) {
    if (!std::isfinite(radians)) return 0;
    constexpr double pi = std::numbers::pi;
    if (radians >= -pi && radians <= pi) return radians;
    // fmod keeps the sign and leaves less than one full turn, so a single correction is enough:
    // 3.5 pi becomes 1.5 pi, then -0.5 pi.
    radians = std::fmod(radians, 2 * pi);
    if (radians < -pi) radians += 2 * pi;
    if (radians > pi) radians -= 2 * pi;
    return radians;
}

Rectangle boundsInParentSpace(const DisplayObject& object) {
    const Rectangle local = object.getBounds(&object);
    const Matrix& m = object.transformationMatrix();
    BoundsBuilder b;
    // All four corners are needed, since rotation or skew can make any of them the outermost: a 10
    // by 10 square turned by 45 degrees gives a box about 14.1 wide.
    for (const Point corner : {Point{local.left(), local.top()}, Point{local.right(), local.top()},
                               Point{local.left(), local.bottom()}, Point{local.right(), local.bottom()}}) {
        b.add(m.transform(corner));
    }
    return b.result();
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double v) { _x = v; markDirty(); }
void DisplayObject::setY(double v) { _y = v; markDirty(); }
void DisplayObject::setPosition(double x, double y) { _x = x; _y = y; markDirty(); }
void DisplayObject::setPivotX(double v) { _pivotX = v; markDirty(); }
void DisplayObject::setPivotY(double v) { _pivotY = v; markDirty(); }
void DisplayObject::setScaleX(double v) { _scaleX = v; markDirty(); }
void DisplayObject::setScaleY(double v) { _scaleY = v; markDirty(); }
void DisplayObject::setScale(double v) { _scaleX = _scaleY = v; markDirty(); }
void DisplayObject::setSkewX(double v) { _skewX = normalizeAngle(v); markDirty(); }
void DisplayObject::setSkewY(double v) { _skewY = normalizeAngle(v); markDirty(); }
void DisplayObject::setRotation(double radians) { _rotation = normalizeAngle(radians); markDirty(); }
// Alpha is not part of the matrix, so nothing is marked dirty. A value that is not finite means
// fully opaque.
void DisplayObject::setAlpha(double v) { _alpha = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0; }

// Returns a reference to the cached matrix, which a later rebuild overwrites: copy it if it must
// outlive a change to this object.
const Matrix& DisplayObject::transformationMatrix() const {
    if (!_matrixDirty) return _matrix;
    _matrixDirty = false;
    // First the pivot, then scale, skew and rotation, then the position.
    Matrix m{_scaleX, 0, 0, _scaleY, -_pivotX * _scaleX, -_pivotY * _scaleY};
    if (_skewX != 0 || _skewY != 0) {
        const double cx = std::cos(_skewX), sx = std::sin(_skewX);
        const double cy = std::cos(_skewY), sy = std::sin(_skewY);
        m = m.concat(Matrix{cy, sy, -sx, cx, 0, 0});
    }
    if (_rotation != 0) {
        const double c = std::cos(_rotation), s = std::sin(_rotation);
        m = m.concat(Matrix{c, s, -s, c, 0, 0});
    }
    // Added last, so the pivot lands exactly on the position: with pivotX 10, scaleX 2 and _x 100,
    // local x 10 gives 20 - 20 + 100 = 100.
    m.tx += _x;
    m.ty += _y;
    _matrix = m;
    return _matrix;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return Matrix::identity();
    if (targetSpace != nullptr && targetSpace == _parent) return transformationMatrix();

    // Up to the common ancestor, then down into the target's space.
    Matrix up = Matrix::identity();
    const DisplayObject* common = nullptr;
    if (targetSpace != nullptr) {
        // Searching upwards from the target finds the nearest shared ancestor first, which may be
        // the target or this object itself.
        for (const DisplayObject* t = targetSpace; t != nullptr && common == nullptr; t = t->_parent) {
            for (const DisplayObject* s = this; s != nullptr; s = s->_parent) {
                if (s == t) {
                    common = t;
                    break;
                }
            }
        }
    }
    // With no common ancestor this climbs past the root, ending in the space above it.
    for (const DisplayObject* s = this; s != common; s = s->_parent) {
        if (s == nullptr) break;
        up = up.concat(s->transformationMatrix());
    }
    if (targetSpace == nullptr) return up;
    if (common == nullptr) {
        // Separate trees: go through the space above each root.
        Matrix targetToRoot = targetSpace->getTransformationMatrix(nullptr);
        return up.concat(targetToRoot.inverted());
    }
    Matrix down = Matrix::identity();
    for (const DisplayObject* t = targetSpace; t != common; t = t->_parent) {
        down = down.concat(t->transformationMatrix());
    }
    // Both products lead to the common ancestor, so the target's is inverted. From x 30 inside a
    // parent at 100 to that parent's sibling at 50, local 0 becomes 130, then 80.
    return up.concat(down.inverted());
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

// Measured in the parent's space, so scale and rotation count; without a parent, the null target
// means the space above this object.
double DisplayObject::width() const { return getBounds(_parent).width; }
double DisplayObject::height() const { return getBounds(_parent).height; }

// Scale from the unscaled size, so that a zero scale can be undone; a zero-size object keeps its scale.
void DisplayObject::setSizeAlong(double& scale, double v, bool horizontal) {
    const double saved = scale;
    // The reference is _scaleX or _scaleY itself, so the matrix must be marked dirty both before
    // measuring and after the final value is set. A natural width of 50 set to 100 gives scale 2.
    scale = 1;
    markDirty();
    const Rectangle natural = getBounds(_parent);
    const double size = horizontal ? natural.width : natural.height;
    scale = size != 0 ? v / size : saved;
    markDirty();
}

void DisplayObject::setWidth(double v) { setSizeAlong(_scaleX, v, true); }
void DisplayObject::setHeight(double v) { setSizeAlong(_scaleY, v, false); }

DisplayObject* DisplayObject::root() {
    DisplayObject* r = this;
    while (r->_parent != nullptr) r = r->_parent;
    return r;
}

Stage* DisplayObject::stage() {
    DisplayObject* r = root();
    // The cast relies on isStage() answering true only for a Stage; an override elsewhere would
    // break it.
    return r->isStage() ? static_cast<Stage*>(r) : nullptr;
}

// The object's own mask is not tested here: the parent container does that before it calls.
DisplayObject* DisplayObject::hitTest(Point local) {
    if (!_visible || !_touchable) return nullptr;
    return hitTestLocal(local) ? this : nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
    if (_parent != nullptr) {
        // The parent may hold the last shared pointer, so this object can be gone once the call
        // returns; touch no member after it.
        _parent->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

void DisplayObject::dispose() { removeEventListeners(); }

EventDispatcher* DisplayObject::bubbleParent() const { return _parent; }

void DisplayObject::dispatchEvent(Event& event) {
    if (!event.bubbles()) {
        // An object not owned by a shared pointer yields null here and is dispatched without being
        // held.
        auto keep = weak_from_this().lock();
        EventDispatcher::dispatchEvent(event);
        return;
    }
    // The path up is held alive for the dispatch; the lists are kept for the next bubbling
    // event, one per nesting level (a listener may dispatch again).
    thread_local std::vector<std::unique_ptr<std::vector<DisplayObjectPtr>>> paths;
    thread_local std::size_t depth = 0;
    // Each list sits behind its own pointer, so when a nested dispatch grows paths, the outer
    // level's reference stays valid.
    if (paths.size() <= depth) paths.push_back(std::make_unique<std::vector<DisplayObjectPtr>>());
    std::vector<DisplayObjectPtr>& keep = *paths[depth];
    struct Level {
        std::vector<DisplayObjectPtr>& keep;
        std::size_t& depth;
        ~Level() {
            // Clearing comes before the depth drops: releasing the last pointer may run
            // destructors, and a dispatch from one must not pick the list being emptied. As a
            // destructor, this also runs when a listener throws.
            keep.clear();
            --depth;
        }
    } level{keep, depth};
    ++depth;
    // The whole path is collected before the first listener runs, so later changes to the parents
    // cannot shorten what is held.
    for (DisplayObject* d = this; d != nullptr; d = d->_parent) {
        if (auto p = d->weak_from_this().lock()) keep.push_back(std::move(p));
    }
    EventDispatcher::dispatchEvent(event);
}

// "scale" reports only the horizontal scale, while setting it writes both. An unknown name leaves
// value untouched.
bool DisplayObject::getTweenProperty(std::string_view name, double& value) const {
    if (name == "x") value = _x;
    else if (name == "y") value = _y;
    else if (name == "alpha") value = _alpha;
    else if (name == "scaleX") value = _scaleX;
    else if (name == "scaleY") value = _scaleY;
    else if (name == "scale") value = _scaleX;
    else if (name == "rotation") value = _rotation;
    else if (name == "pivotX") value = _pivotX;
    else if (name == "pivotY") value = _pivotY;
    else if (name == "skewX") value = _skewX;
    else if (name == "skewY") value = _skewY;
    else if (name == "width") value = width();
    else if (name == "height") value = height();
    else return false;
    return true;
}

// Going through the setters keeps their rules: alpha is clamped and angles wrap, so a rotation set
// to 4 reads back as about -2.283.
bool DisplayObject::setTweenProperty(std::string_view name, double value) {
    if (name == "x") setX(value);
    else if (name == "y") setY(value);
    else if (name == "alpha") setAlpha(value);
    else if (name == "scaleX") setScaleX(value);
    else if (name == "scaleY") setScaleY(value);
    else if (name == "scale") setScale(value);
    else if (name == "rotation") setRotation(value);
    else if (name == "pivotX") setPivotX(value);
    else if (name == "pivotY") setPivotY(value);
    else if (name == "skewX") setSkewX(value);
    else if (name == "skewY") setSkewY(value);
    else if (name == "width") setWidth(value);
    else if (name == "height") setHeight(value);
    else return false;
    return true;
}

} // namespace wsp
