#pragma once

#include "platform/geom/Point.h"

namespace wsp {

// What the bonus-phase overlay calls on the goals-complete splash ("component_splash_end").
class ISplashEndComponentController {
public:
    virtual ~ISplashEndComponentController() = default;

    // The stage point of the guide's bag, where the splash's diamonds land.
    virtual void setBagPoint(Point value) = 0;
};

} // namespace wsp
