#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "core/IEnvironmentController.h"
#include "services/environment/BaseEnvironmentMediator.h"
#include "services/environment/EnvironmentMediatorClass.h"

namespace wsp {

class IStatisticsPreprocessor;

// The bridge to the native services: it builds the mediators the build lists, in list order,
// keeps them by name and routes every command to the mediator that took its id. The list of
// mediator classes belongs to this instance (the application hands it over), so two runs in one
// process never share one. A second mediator of a listed name is left out and reported as never
// started; a mediator whose construction throws is logged and left out the same way.
class EnvironmentController : public BaseController, public IEnvironmentController {
public:
    static constexpr std::string_view LOG_NAME = "EnvironmentController";

    EnvironmentController(IBaseController* parent, std::vector<EnvironmentMediatorClass> registeredMediators,
                          IStatisticsPreprocessor* statistics);
    ~EnvironmentController() override;

    bool hasMediator(std::string_view name) const override;
    BaseEnvironmentMediator* getMediator(std::string_view name) const override;
    // False when the name is taken: the newcomer takes no command id.
    bool registerMediator(std::unique_ptr<BaseEnvironmentMediator> mediator);
    void unregisterMediator(const BaseEnvironmentMediator& mediator);
    void unregisterMediators() override;
    void sendCommand(const BaseEnvironmentCommand& command) override;
    bool hasMediatorForCommand(std::string_view id) const override;

    std::size_t mediatorCount() const { return _mediators.size(); }
    std::string_view logName() const { return LOG_NAME; }

private:
    std::vector<std::unique_ptr<BaseEnvironmentMediator>> _mediators;
    EnvironmentCommandTable _commands;
};

} // namespace wsp
