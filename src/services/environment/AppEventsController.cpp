/*
 * Sends each application event as a command to the GoViral mediator, the Firebase mediator or
 * both. Every method first asks environment() for a bridge that has the mediator it needs, and a
 * null answer silently drops that command. Nothing is queued or retried, so an event raised before
 * its mediator is registered is lost.
 */
#include "services/environment/AppEventsController.h"

#include "core/IEnvironmentController.h"
#include "core/ISystemController.h"
#include "services/environment/commands/FirebaseForceCrashEnvCmd.h"
#include "services/environment/commands/FirebaseSendCustomEventEnvCmd.h"
#include "services/environment/commands/FirebaseSendErrorEnvCmd.h"
#include "services/environment/commands/GoViralLevelsAchievedEventEnvCmd.h"
#include "services/environment/commands/GoViralPurchaseEventEnvCmd.h"
#include "services/environment/commands/GoViralSendAppEventEnvCmd.h"
#include "services/environment/commands/InitiatedCheckoutSendAppEventEnvCmd.h"
#include "services/environment/commands/TutorialCompletedSendAppEventEnvCmd.h"

namespace wsp {

// Prefers the bridge given to the constructor and otherwise takes the system controller's. The
// result is not stored, so a bridge or mediator that appears later is found by the next call.
IEnvironmentController* AppEventsController::environment(std::string_view mediator) {
    IEnvironmentController* e = _environment;
    if (e == nullptr) {
        ISystemController* system = systemController();
        e = system != nullptr ? system->environmentController() : nullptr;
    }
    // Folds three cases into one null: no system controller, no bridge, and a bridge without this
    // mediator. Callers therefore need a single test.
    return e != nullptr && e->hasMediator(mediator) ? e : nullptr;
}

void AppEventsController::sendFirebaseEvent(const std::string& eventName) {
    if (IEnvironmentController* e = environment(IEnvironmentController::FIREBASE_MEDIATOR)) {
        e->sendCommand(FirebaseSendCustomEventEnvCmd(eventName));
    }
}

// Looks up each mediator separately, so with only Firebase registered the event still reaches it.
void AppEventsController::sendCustomPair(const std::string& eventName) {
    if (IEnvironmentController* e = environment(IEnvironmentController::GO_VIRAL_MEDIATOR)) {
        e->sendCommand(GoViralSendAppEventEnvCmd(eventName));
    }
    sendFirebaseEvent(eventName);
}

// Unlike the other bank events below, this one goes to Firebase alone.
void AppEventsController::sendClickBtnOpenBank() { sendFirebaseEvent("ClickBtnOpenBankCE"); }
void AppEventsController::sendOpenBank() { sendCustomPair("OpenedBankCE"); }
void AppEventsController::sendClickPackInBank() { sendCustomPair("ClickPackInBankCE"); }
void AppEventsController::sendClickBuyBtnInRealPurchaseSale() { sendCustomPair("ClickBuyBtnInRealPurchaseSaleCE"); }
void AppEventsController::sendPurchaseSuccessful() { sendCustomPair("RealPurchaseSuccessfulCE"); }

// This and the next three methods use a dedicated command for GoViral and send nothing to
// Firebase, so a purchase reported here is separate from the pair sent by sendPurchaseSuccessful.
void AppEventsController::sendLevelsAchieved(const std::string& level) {
    if (IEnvironmentController* e = environment(IEnvironmentController::GO_VIRAL_MEDIATOR)) {
        e->sendCommand(GoViralLevelsAchievedEventEnvCmd(level));
    }
}

void AppEventsController::sendPurchase(const AppEventPurchaseData& data) {
    if (IEnvironmentController* e = environment(IEnvironmentController::GO_VIRAL_MEDIATOR)) {
        e->sendCommand(GoViralPurchaseEventEnvCmd(data));
    }
}

void AppEventsController::sendCompletedTutorial() {
    if (IEnvironmentController* e = environment(IEnvironmentController::GO_VIRAL_MEDIATOR)) {
        e->sendCommand(TutorialCompletedSendAppEventEnvCmd());
    }
}

void AppEventsController::sendInitiatedCheckout(const std::string& bankProductIdent) {
    if (IEnvironmentController* e = environment(IEnvironmentController::GO_VIRAL_MEDIATOR)) {
        e->sendCommand(InitiatedCheckoutSendAppEventEnvCmd(bankProductIdent));
    }
}

// Error reports and the forced crash go to Firebase only; without its mediator neither has any
// effect.
void AppEventsController::sendErrorFirebase(const Value& error) {
    if (IEnvironmentController* e = environment(IEnvironmentController::FIREBASE_MEDIATOR)) {
        e->sendCommand(FirebaseSendErrorEnvCmd(error));
    }
}

void AppEventsController::forceCrashFirebase() {
    if (IEnvironmentController* e = environment(IEnvironmentController::FIREBASE_MEDIATOR)) {
        e->sendCommand(FirebaseForceCrashEnvCmd());
    }
}

} // namespace wsp
