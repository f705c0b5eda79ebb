/*
 * Turns game commands into the social service's application events. The service is initialised
 * once at construction, and processCommand then maps each id to an event name and its parameters.
 * Checkout takes a path of its own, since it has to look up the product first; the other ids share
 * one log line and one support check.
 */
#include "services/environment/GoViralEnvironmentMediator.h"

#include "core/Logger.h"
#include "platform/native/SocialAppEventsService.h"
#include "services/environment/commands/GoViralLevelsAchievedEventEnvCmd.h"
#include "services/environment/commands/GoViralPurchaseEventEnvCmd.h"
#include "services/environment/commands/GoViralSendAppEventEnvCmd.h"
#include "services/environment/commands/InitiatedCheckoutSendAppEventEnvCmd.h"
#include "services/environment/commands/TutorialCompletedSendAppEventEnvCmd.h"

namespace wsp {

GoViralEnvironmentMediator::GoViralEnvironmentMediator(IBaseController* parent, Services services)
    : BaseEnvironmentMediator(parent), _s(std::move(services)) {
    // Done here so that the service has its application id before the first command can arrive.
    if (_s.social != nullptr) _s.social->initialise(_s.facebookID);
}

void GoViralEnvironmentMediator::registerCommands(EnvironmentCommandTable& table) {
    for (const char* id : {GoViralSendAppEventEnvCmd::ID, GoViralLevelsAchievedEventEnvCmd::ID, GoViralPurchaseEventEnvCmd::ID,
                           TutorialCompletedSendAppEventEnvCmd::ID, InitiatedCheckoutSendAppEventEnvCmd::ID}) {
        table[id] = this;
    }
}

void GoViralEnvironmentMediator::processCommand(const BaseEnvironmentCommand& command) {
    if (_s.social == nullptr) return;
    SocialAppEventsService& social = *_s.social;
    const std::string& id = command.commandId;
    if (id == InitiatedCheckoutSendAppEventEnvCmd::ID) {
        const auto* c = dynamic_cast<const InitiatedCheckoutSendAppEventEnvCmd*>(&command);
        if (c == nullptr) return;
        // The command carries only the product id, so currency and price come from the lookup. An
        // unknown product, or no lookup at all, gives none, and the event is dropped rather than
        // sent without a price.
        const std::optional<Checkout> product = _s.checkout ? _s.checkout(c->bankProductDataID()) : std::nullopt;
        if (!product) {
            log(*this, "initiated checkout of an unknown product", c->bankProductDataID(), "dropped");
            return;
        }
        // The price travels as the separate last argument, not among the parameters; events
        // without an amount pass none there.
        social.logEvent("fb_mobile_initiated_checkout",
                        Value::object({{"fb_content_id", c->bankProductDataID()}, {"fb_currency", product->currency}, {"fb_num_items", 1}}),
                        product->price);
        return;
    }
    log(*this, "application event", id);
    if (!social.supported()) return;
    if (id == GoViralSendAppEventEnvCmd::ID) {
        if (const auto* c = dynamic_cast<const GoViralSendAppEventEnvCmd*>(&command)) social.logEvent(c->eventName, Value::object(), std::nullopt);
    } else if (id == GoViralLevelsAchievedEventEnvCmd::ID) {
        if (const auto* c = dynamic_cast<const GoViralLevelsAchievedEventEnvCmd*>(&command)) {
            // Reaching level 12 sends fb_level 12 as the single parameter.
            social.logEvent("fb_mobile_level_achieved", Value::object({{"fb_level", c->level}}), std::nullopt);
        }
    } else if (id == GoViralPurchaseEventEnvCmd::ID) {
        if (const auto* c = dynamic_cast<const GoViralPurchaseEventEnvCmd*>(&command)) {
            const AppEventPurchaseData& p = c->appEventPurchaseData;
            // Purchases go through logPurchase, which takes amount and currency as arguments, so
            // only the content id is left for the parameters.
            social.logPurchase(p.value(), p.currency(), Value::object({{"fb_content_id", p.contentID()}}));
        }
    } else if (id == TutorialCompletedSendAppEventEnvCmd::ID) {
        // The id alone is enough here, as the event has fixed parameters and reads nothing from
        // the command. Note that fb_success is the text "true", not a boolean.
        social.logEvent("fb_mobile_tutorial_completion", Value::object({{"fb_success", "true"}, {"fb_content_id", "tutorial"}}),
                        std::nullopt);
    }
}

} // namespace wsp
