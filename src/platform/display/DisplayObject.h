#pragma once

#include <memory>
#include <string>

#include "platform/anim/ITweenTarget.h"
#include "platform/display/ClipMask.h"
#include "platform/events/EventDispatcher.h"
#include "platform/filters/DisplayFilter.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/IRenderBackend.h"

namespace wsp {

class DisplayObjectContainer;
class Painter;
class Stage;

// Base of everything on screen. Objects are shared (std::shared_ptr): a parent, a viewer's bound
// fields and a running tween may all hold the same image, and none of them dangles when another
// lets go. The parent link is a plain pointer cleared on removal.
// Rotation is kept in -pi..pi. A blend mode of "auto" (nullopt) inherits the parent's.
class DisplayObject : public EventDispatcher, public ITweenTarget, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    double x() const { return _x; }
    double y() const { return _y; }
    double pivotX() const { return _pivotX; }
    double pivotY() const { return _pivotY; }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    double skewX() const { return _skewX; }
    double skewY() const { return _skewY; }
    double rotation() const { return _rotation; }
    double alpha() const { return _alpha; }
    bool visible() const { return _visible; }
    bool touchable() const { return _touchable; }
    std::optional<BlendMode> blendMode() const { return _blendMode; }

    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setPivotX(double v);
    void setPivotY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setSkewX(double v);
    void setSkewY(double v);
    void setRotation(double radians);
    void setAlpha(double v);
    void setVisible(bool v) { _visible = v; }
    void setTouchable(bool v) { _touchable = v; }
    void setBlendMode(std::optional<BlendMode> mode) { _blendMode = mode; }
    // A rectangular clip in this object's space (see ClipMask), or none.
    const ClipMaskPtr& mask() const { return _mask; }
    void setMask(ClipMaskPtr mask) { _mask = std::move(mask); }
    // A filter drawn by the parent container (see DisplayFilter), or none. Bounds and touches
    // ignore it.
    const DisplayFilterPtr& filter() const { return _filter; }
    void setFilter(DisplayFilterPtr filter) { _filter = std::move(filter); }

    // Size of the bounds in the parent's space; setting it changes the scale.
    double width() const;
    double height() const;
    void setWidth(double v);
    void setHeight(double v);

    DisplayObjectContainer* parent() const { return _parent; }
    DisplayObject* root();
    // The stage this object is on, or none.
    Stage* stage();
    bool isMesh() const { return asMesh() != nullptr; }
    virtual const class Mesh* asMesh() const { return nullptr; }
    virtual bool isStage() const { return false; }

    // Local space to its parent's space.
    const Matrix& transformationMatrix() const;
    // Local space to the target's space; with no target, the space above the root (the stage's
    // own space for objects on the stage, whose transform is the identity).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // Bounds in the target's space (null: the root's). Subclasses override to answer fixed bounds.
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The object hit by a point in local coordinates, or none. Invisible or untouchable objects
    // are never hit; subclasses may answer with another object (a proxy for a drawn copy).
    virtual DisplayObject* hitTest(Point local);

    void removeFromParent(bool dispose = false);
    // Releases listeners and, for containers, the children. The object stays usable as data.
    virtual void dispose();

    // Draws the object with the painter's current state (transform, alpha, blend).
    virtual void render(Painter& painter) = 0;

    // Numeric properties for tweens: x, y, pivotX, pivotY, scaleX, scaleY, scale, skewX, skewY,
    // rotation, alpha, width, height.
    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;

    // Keeps the chain of bubbling targets alive while listeners run.
    void dispatchEvent(Event& event) override;

    // Event types of the tree.
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";

protected:
    EventDispatcher* bubbleParent() const override;
    // Hook for meshes: a point inside the drawn geometry.
    virtual bool hitTestLocal(Point) const { return false; }

private:
    friend class DisplayObjectContainer;
    void markDirty() { _matrixDirty = true; }
    void setSizeAlong(double& scale, double v, bool horizontal);

    std::string _name;
    double _x = 0, _y = 0, _pivotX = 0, _pivotY = 0;
    double _scaleX = 1, _scaleY = 1, _skewX = 0, _skewY = 0, _rotation = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    std::optional<BlendMode> _blendMode;
    ClipMaskPtr _mask;
    DisplayFilterPtr _filter;
    DisplayObjectContainer* _parent = nullptr;
    mutable Matrix _matrix;
    mutable bool _matrixDirty = false;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Bounds in the space of the object's parent (or of the parent it will have), whether or not it
// has one now: its own bounds through its own transformation.
Rectangle boundsInParentSpace(const DisplayObject& object);

// Keeps an angle in -pi..pi.
double normalizeAngle(double radians);

} // namespace wsp
