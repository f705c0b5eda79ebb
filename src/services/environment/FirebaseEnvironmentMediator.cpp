/*
 * Translates three commands into calls on the crash-reporting service, chosen by id and, where
 * data is needed, checked by class. Without a reporter each command is ignored, and no callback is
 * run in either case.
 */
#include "services/environment/FirebaseEnvironmentMediator.h"

#include "core/Logger.h"
#include "platform/native/CrashReportingService.h"
#include "services/environment/commands/FirebaseForceCrashEnvCmd.h"
#include "services/environment/commands/FirebaseSendCustomEventEnvCmd.h"
#include "services/environment/commands/FirebaseSendErrorEnvCmd.h"

namespace wsp {

void FirebaseEnvironmentMediator::registerCommands(EnvironmentCommandTable& table) {
    for (const char* id : {FirebaseSendCustomEventEnvCmd::ID, FirebaseSendErrorEnvCmd::ID, FirebaseForceCrashEnvCmd::ID}) {
        table[id] = this;
    }
}

void FirebaseEnvironmentMediator::processCommand(const BaseEnvironmentCommand& command) {
    if (_s.reporter == nullptr) return;
    CrashReportingService& reporter = *_s.reporter;
    const std::string& id = command.commandId;
    if (id == FirebaseSendCustomEventEnvCmd::ID) {
        const auto* c = dynamic_cast<const FirebaseSendCustomEventEnvCmd*>(&command);
        if (c == nullptr) return;
        log(*this, "event", c->eventName);
        reporter.logEvent(c->eventName);
        // Overwrites the previous value: an event named level_up leaves "send_event: level_up".
        reporter.setUserProperty("firebase", "send_event: " + c->eventName);
    } else if (id == FirebaseSendErrorEnvCmd::ID) {
        const auto* c = dynamic_cast<const FirebaseSendErrorEnvCmd*>(&command);
        if (c == nullptr) return;
        // The user id is set before the error is recorded, so that the report goes out under the
        // current player; it is asked for anew with each error.
        reporter.setUserId(_s.uid ? _s.uid() : std::string());
        reporter.recordError(c->error);
    } else if (id == FirebaseForceCrashEnvCmd::ID) {
        reporter.log("force crash...");
        reporter.log("force crash...1");
        reporter.log("force crash...2");
        reporter.crash();
        // Reached only if crash() returns.
        reporter.log("force crash completed");
    }
}

} // namespace wsp
