#pragma once

#include "core/IBaseController.h"

namespace wsp {

// The game screen's backgrounds controller as the map's game controller holds it; its operations
// come with it.
class ICustomBackgroundsController : public virtual IBaseController {};

} // namespace wsp
