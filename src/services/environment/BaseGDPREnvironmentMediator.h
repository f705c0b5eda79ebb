#pragma once

#include <functional>
#include <string>

#include "services/environment/BaseEnvironmentMediator.h"

namespace wsp {

// The data-removal mediator's name and command table ("gdprMediator"): the confirmation dialog
// and the removal, each dispatched to an operation that does nothing here; the mobile class
// fills them in.
class BaseGDPREnvironmentMediator : public BaseEnvironmentMediator {
public:
    static constexpr char NAME[] = "gdprMediator";

    explicit BaseGDPREnvironmentMediator(IBaseController* parent) : BaseEnvironmentMediator(parent) {}

    std::string name() const override { return NAME; }
    void registerCommands(EnvironmentCommandTable& table) override;
    void processCommand(const BaseEnvironmentCommand& command) override;

protected:
    virtual void removeData(std::function<void()> /*success*/, std::function<void()> /*fail*/) {}
    virtual void showConfirmDialog(const std::string& /*title*/, const std::string& /*message*/, const std::string& /*yes*/,
                                   const std::string& /*no*/, std::function<void()> /*success*/, std::function<void()> /*fail*/) {}
};

} // namespace wsp
