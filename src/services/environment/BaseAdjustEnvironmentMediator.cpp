/*
 * Claims four Adjust commands in the environment's table and turns each into a call of a virtual
 * operation. A derived class overrides the operations and needs no dispatch code of its own. A new
 * command has to be added both to the registered ids and to the branches in processCommand.
 */
#include "services/environment/BaseAdjustEnvironmentMediator.h"

#include "services/environment/commands/AdjustCustomPurchaseEventEnvironmentCommand.h"
#include "services/environment/commands/AdjustForgetMeEnvironmentCommand.h"
#include "services/environment/commands/AdjustStartSessionEnvironmentCommand.h"
#include "services/environment/commands/AdjustTrackEventEnvironmentCommand.h"

namespace wsp {

void BaseAdjustEnvironmentMediator::registerCommands(EnvironmentCommandTable& table) {
    for (const char* id : {AdjustStartSessionEnvironmentCommand::ID, AdjustTrackEventEnvironmentCommand::ID,
                           AdjustCustomPurchaseEventEnvironmentCommand::ID, AdjustForgetMeEnvironmentCommand::ID}) {
        table[id] = this;
    }
}

// Start and forget carry no data, so their id is enough. The other two are cast to their own type
// to read the payload, and a command whose id and type disagree is ignored, as is an unknown id.
void BaseAdjustEnvironmentMediator::processCommand(const BaseEnvironmentCommand& command) {
    const std::string& id = command.commandId;
    if (id == AdjustStartSessionEnvironmentCommand::ID) {
        startSession();
    } else if (id == AdjustTrackEventEnvironmentCommand::ID) {
        if (const auto* c = dynamic_cast<const AdjustTrackEventEnvironmentCommand*>(&command)) trackEvent(c->token);
    } else if (id == AdjustCustomPurchaseEventEnvironmentCommand::ID) {
        if (const auto* c = dynamic_cast<const AdjustCustomPurchaseEventEnvironmentCommand*>(&command)) {
            customPurchaseEvent(c->token, c->price, c->currency);
        }
    } else if (id == AdjustForgetMeEnvironmentCommand::ID) {
        forgetMe();
    }
}

} // namespace wsp
