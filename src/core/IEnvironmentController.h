#pragma once

#include <string_view>

#include "core/IBaseController.h"

namespace wsp {

class BaseEnvironmentCommand;
class BaseEnvironmentMediator;

// The road to the native services: the mediators of the build by name, and handing a command to
// the mediator that took its id (a command no mediator took goes nowhere, without a callback).
class IEnvironmentController : public virtual IBaseController {
public:
    static constexpr char CORE_MOBILE_MEDIATOR[] = "coreMobileMediator";
    static constexpr char GDPR_MEDIATOR[] = "gdprMediator";
    static constexpr char ADMOB_MEDIATOR[] = "adMobMediator";
    static constexpr char AD_MOB_MEDIATOR[] = "adMobMediator";
    static constexpr char GO_VIRAL_MEDIATOR[] = "goViralMediator";
    static constexpr char FIREBASE_MEDIATOR[] = "firebaseMediator";
    static constexpr char ADJUST_MEDIATOR[] = "adjustMediator";
    static constexpr char FACEBOOK_MEDIATOR[] = "facebookMedaitor";
    static constexpr char AD_MOB_INIT_ENVIRONMENT_COMMAND[] = "AD_MOB_INIT_ENVIRONMENT_COMMAND";

    virtual bool hasMediator(std::string_view name) const = 0;
    virtual void sendCommand(const BaseEnvironmentCommand& command) = 0;
    // The first mediator of that name, or none.
    virtual BaseEnvironmentMediator* getMediator(std::string_view) const { return nullptr; }
    virtual bool hasMediatorForCommand(std::string_view) const { return false; }
    // Disposes every mediator; from then on nothing is registered.
    virtual void unregisterMediators() {}
};

} // namespace wsp
