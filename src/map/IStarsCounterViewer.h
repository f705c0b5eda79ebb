#pragma once

#include <cstdint>

#include "platform/geom/Point.h"

namespace wsp {

// What the won level's finale needs of the stars counter's viewer ("component_main_star"): the
// value it shows, set apart from the profile while the won star is on its way, and the stage
// point of its star icon, where that star lands.
class IStarsCounterViewer {
public:
    virtual ~IStarsCounterViewer() = default;
    virtual void setShownValue(std::int32_t value) = 0;
    virtual std::int32_t shownValue() const = 0;
    virtual Point getStarIconPosition() const = 0;
};

} // namespace wsp
