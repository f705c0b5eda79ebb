#pragma once

#include "core/IBaseController.h"

namespace wsp {

// The scenarios controller as the map's game controller holds it; its operations come with it.
class IScenariosController : public virtual IBaseController {};

} // namespace wsp
