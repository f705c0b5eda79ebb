#pragma once

#include <string_view>

namespace wsp {

// Anything a tween can drive by property name ("x", "alpha", "scaleX", ...). Display objects
// implement it; so can any other object whose numeric properties a layout or a window animates.
// Properties backed by setters work the same way: the setter runs on every set.
class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;
    // False when the object has no numeric property of that name.
    virtual bool getTweenProperty(std::string_view name, double& value) const = 0;
    virtual bool setTweenProperty(std::string_view name, double value) = 0;
};

} // namespace wsp
