#pragma once

#include <string>

#include "core/IBaseController.h"

namespace wsp {

// The segmentation controller, as start-up and the level start see it: init() once the user is
// in, and the levels segment's part of a level file's name.
class ISegmentationController : public virtual IBaseController {
public:
    virtual void init() = 0;
    // "_" and the result of the player's levels segment when that segment lists the level, else
    // empty (also when the player is in no levels segment).
    virtual std::string getLevelPostfix(const std::string& levelIdent) = 0;
};

} // namespace wsp
