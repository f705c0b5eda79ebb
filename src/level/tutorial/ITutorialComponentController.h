#pragma once

#include <optional>

#include "platform/geom/Rectangle.h"

namespace wsp {

// What the tutorial's triggers read of the overlay "component_tutorial": the highlight, in stage
// coordinates, before the dimmer widens or shifts its hole.
class ITutorialComponentController {
public:
    virtual ~ITutorialComponentController() = default;
    virtual std::optional<Rectangle> illuminationRectangle() const = 0;
};

} // namespace wsp
