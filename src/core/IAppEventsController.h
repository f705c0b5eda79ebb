#pragma once

#include <string>

#include "core/AppEventPurchaseData.h"
#include "core/IBaseController.h"
#include "platform/core/Value.h"

namespace wsp {

// The fixed set of events the game reports to the social network's application events and to
// the crash reporter, and its uncaught errors; nothing comes back.
class IAppEventsController : public virtual IBaseController {
public:
    virtual void sendClickBtnOpenBank() = 0;
    virtual void sendOpenBank() {}
    virtual void sendClickPackInBank() {}
    virtual void sendClickBuyBtnInRealPurchaseSale() {}
    virtual void sendPurchaseSuccessful() {}
    // The level-achieved event for that level.
    virtual void sendLevelsAchieved(const std::string& level) = 0;
    virtual void sendPurchase(const AppEventPurchaseData&) {}
    // The tutorial-completed event.
    virtual void sendCompletedTutorial() = 0;
    virtual void sendInitiatedCheckout(const std::string&) {}
    // An uncaught error {errorID, text}, offered to the crash reporter.
    virtual void sendErrorFirebase(const Value&) {}
    virtual void forceCrashFirebase() {}
};

} // namespace wsp
