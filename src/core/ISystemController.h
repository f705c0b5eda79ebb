#pragma once

#include "core/IBaseController.h"

namespace wsp {

// The controller at the top of the chain, which holds the root model. For now only the marker the
// chain stops at; the start-up operations are added with the system controller itself.
// IBaseController is a virtual base so that a system controller can be a BaseController too.
class ISystemController : public virtual IBaseController {
public:
    ISystemController* asSystemController() final { return this; }
};

} // namespace wsp
