/*
 * Passes the two data-removal commands on to the virtual operations, handing over their callbacks
 * and, for the dialog, its texts.
 */
#include "services/environment/BaseGDPREnvironmentMediator.h"

#include "services/environment/commands/GDPRRemoveDataEnvironmentCommand.h"
#include "services/environment/commands/GDPRShowConfirmDialogEnvironmentCommand.h"

namespace wsp {

void BaseGDPREnvironmentMediator::registerCommands(EnvironmentCommandTable& table) {
    for (const char* id : {GDPRRemoveDataEnvironmentCommand::ID, GDPRShowConfirmDialogEnvironmentCommand::ID}) table[id] = this;
}

void BaseGDPREnvironmentMediator::processCommand(const BaseEnvironmentCommand& command) {
    // The removal is matched by id alone, as its callbacks sit in the base command; the dialog
    // needs the derived type for its texts.
    if (command.commandId == GDPRRemoveDataEnvironmentCommand::ID) {
        removeData(command.success, command.fail);
    } else if (const auto* c = dynamic_cast<const GDPRShowConfirmDialogEnvironmentCommand*>(&command)) {
        showConfirmDialog(c->title, c->message, c->yesButtonLabel, c->noButtonLabel, c->success, c->fail);
    }
}

} // namespace wsp
