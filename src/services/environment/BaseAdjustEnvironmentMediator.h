#pragma once

#include <string>

#include "services/environment/BaseEnvironmentMediator.h"

namespace wsp {

// The attribution mediator's name and command table ("adjustMediator"), dispatching each command
// to an operation that does nothing here; the mobile class fills them in.
class BaseAdjustEnvironmentMediator : public BaseEnvironmentMediator {
public:
    static constexpr char NAME[] = "adjustMediator";

    explicit BaseAdjustEnvironmentMediator(IBaseController* parent) : BaseEnvironmentMediator(parent) {}

    std::string name() const override { return NAME; }
    void registerCommands(EnvironmentCommandTable& table) override;
    void processCommand(const BaseEnvironmentCommand& command) override;

protected:
    virtual void init() {}
    virtual void startSession() {}
    virtual void trackEvent(const std::string&) {}
    virtual void customPurchaseEvent(const std::string&, double, const std::string&) {}
    virtual void forgetMe() {}
};

} // namespace wsp
