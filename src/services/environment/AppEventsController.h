#pragma once

#include <string>
#include <string_view>

#include "core/BaseController.h"
#include "core/IAppEventsController.h"

namespace wsp {

class IEnvironmentController;

// Turns the game's fixed application events into commands for the social mediator and the crash
// reporter's mediator. Each command is built only when its mediator is registered, asked at the
// call; a pair goes to the social side first, and a missing mediator drops only its own half.
class AppEventsController : public BaseController, public IAppEventsController {
public:
    static constexpr std::string_view LOG_NAME = "AppEventsController";

    // The bridge; none: looked up through the system controller at each call.
    explicit AppEventsController(IBaseController* parent, IEnvironmentController* environment = nullptr)
        : BaseController(parent), _environment(environment) {}

    void sendClickBtnOpenBank() override;
    void sendOpenBank() override;
    void sendClickPackInBank() override;
    void sendClickBuyBtnInRealPurchaseSale() override;
    void sendPurchaseSuccessful() override;
    void sendLevelsAchieved(const std::string& level) override;
    void sendPurchase(const AppEventPurchaseData& data) override;
    void sendCompletedTutorial() override;
    void sendInitiatedCheckout(const std::string& bankProductIdent) override;
    void sendErrorFirebase(const Value& error) override;
    void forceCrashFirebase() override;
    std::string_view logName() const { return LOG_NAME; }

private:
    // The bridge when a mediator of that name is registered, else none.
    IEnvironmentController* environment(std::string_view mediator);
    void sendCustomPair(const std::string& eventName);
    void sendFirebaseEvent(const std::string& eventName);

    IEnvironmentController* _environment;
};

} // namespace wsp
