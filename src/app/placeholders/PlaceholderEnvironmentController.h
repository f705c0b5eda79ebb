#pragma once

#include <string_view>

#include "core/BaseController.h"
#include "core/BaseEnvironmentCommand.h"
#include "core/IEnvironmentController.h"

namespace wsp {

// PLACEHOLDER for "environment_controller" until the native-service layer exists: no mediator is
// registered, so every command goes nowhere, as it does for a mediator that is missing.
class PlaceholderEnvironmentController : public BaseController, public IEnvironmentController {
public:
    explicit PlaceholderEnvironmentController(IBaseController* parent) : BaseController(parent) {}

    bool hasMediator(std::string_view) const override { return false; }
    void sendCommand(const BaseEnvironmentCommand&) override {}
};

} // namespace wsp
