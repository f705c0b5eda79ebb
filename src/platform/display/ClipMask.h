#pragma once
#include <memory>
#include <string_view>
#include "platform/anim/ITweenTarget.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

// A rectangular mask: the object it is set on draws, and takes touches, only inside this
// rectangle of the object's own space. It is a tween target of its own ("x", "y", "width",
// "height"), so a burn-away or a progress bar tweens the mask while the object stays put.
// The renderer clips to the mask's pixel bounds: under rotation the clip is the bounding box.
class ClipMask : public ITweenTarget {
public:
    ClipMask() = default;
    explicit ClipMask(Rectangle rect) : _rect(rect) {}

    const Rectangle& rect() const { return _rect; }
    void setRect(const Rectangle& rect) { _rect = rect; }
    double x() const { return _rect.x; }
    double y() const { return _rect.y; }
    double width() const { return _rect.width; }
    double height() const { return _rect.height; }
    void setX(double v) { _rect.x = v; }
    void setY(double v) { _rect.y = v; }
    void setWidth(double v) { _rect.width = v; }
    void setHeight(double v) { _rect.height = v; }

    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;

private:
    Rectangle _rect;
};

using ClipMaskPtr = std::shared_ptr<ClipMask>;

} // namespace wsp
