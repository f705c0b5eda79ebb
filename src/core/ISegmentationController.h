#pragma once

#include "core/IBaseController.h"

namespace wsp {

// The segmentation controller, as start-up sees it: init() once the user is in.
class ISegmentationController : public virtual IBaseController {
public:
    virtual void init() = 0;
};

} // namespace wsp
