#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/BaseController.h"

namespace wsp {

class BaseEnvironmentCommand;
class BaseEnvironmentMediator;

// Which mediator takes a command id.
using EnvironmentCommandTable = std::map<std::string, BaseEnvironmentMediator*, std::less<>>;

// The base of every native-service mediator: it wraps one native service, puts itself into the
// command table under the ids it takes and runs the commands routed to it. The base takes no
// command and runs nothing.
class BaseEnvironmentMediator : public BaseController {
public:
    explicit BaseEnvironmentMediator(IBaseController* parent) : BaseController(parent) {}
    ~BaseEnvironmentMediator() override = default;

    virtual std::string name() const { return "wsp::BaseEnvironmentMediator"; }
    virtual bool isReady() const { return _isReady; }
    virtual void registerCommands(EnvironmentCommandTable&) {}
    virtual void processCommand(const BaseEnvironmentCommand&) {}
    virtual void dispose() {}

protected:
    bool _isReady = false;
};

} // namespace wsp
