#pragma once

#include <string_view>

#include "core/BaseController.h"
#include "map/IScenariosController.h"

namespace wsp {

// PLACEHOLDER for "controller_scenarios" until the scenarios controller exists.
class PlaceholderScenariosController : public BaseController, public IScenariosController {
public:
    explicit PlaceholderScenariosController(IBaseController* parent) : BaseController(parent) {}
    std::string_view logName() const { return "PlaceholderScenariosController"; }
};

} // namespace wsp
