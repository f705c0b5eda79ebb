#pragma once

#include "platform/geom/Rectangle.h"

namespace wsp {

// What the map's windows need of the stars counter's viewer ("component_main_star"): a value
// written into its text without touching the stars (a star flight still on its way), the stage
// bounds of its star icon (where flights land) and whether it takes taps.
class IStarsComponentViewer {
public:
    virtual ~IStarsComponentViewer() = default;
    virtual void setFakeStarsValue(int value) = 0;
    virtual Rectangle getStarGlobalBounds() const = 0;
    virtual void setTouchable(bool touchable) = 0;
};

} // namespace wsp
