#pragma once

#include <string_view>

#include "core/IBaseController.h"

namespace wsp {

class BaseEnvironmentCommand;

// The native-service mediators, as start-up sees them: whether one is registered under a name,
// and handing a command to the mediator of its id (nothing happens when there is none).
class IEnvironmentController : public virtual IBaseController {
public:
    static constexpr char AD_MOB_MEDIATOR[] = "adMobMediator";
    static constexpr char AD_MOB_INIT_ENVIRONMENT_COMMAND[] = "AD_MOB_INIT_ENVIRONMENT_COMMAND";

    virtual bool hasMediator(std::string_view name) const = 0;
    virtual void sendCommand(const BaseEnvironmentCommand& command) = 0;
};

} // namespace wsp
