#pragma once

#include <string_view>

#include "core/BaseController.h"
#include "map/ICustomBackgroundsController.h"

namespace wsp {

// PLACEHOLDER for the game screen's custom backgrounds controller.
class PlaceholderBackgroundsController : public BaseController, public ICustomBackgroundsController {
public:
    explicit PlaceholderBackgroundsController(IBaseController* parent) : BaseController(parent) {}
    std::string_view logName() const { return "PlaceholderBackgroundsController"; }
};

} // namespace wsp
