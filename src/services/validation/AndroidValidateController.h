#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "services/validation/ValidateController.h"

namespace wsp {

class IAppEventsController;
class IEnvironmentController;

// The store build's validation: besides the report, a verdict of exactly "1" sends the social
// network's purchase event and, when the attribution mediator is there, its revenue event in US
// dollars. Anything else the validator answers means nothing.
//
// The figures of an answer are bound to the request they came with, so two reports under way at
// once each send their own purchase.
class AndroidValidateController : public ValidateController {
public:
    struct Lookups {
        std::function<IAppEventsController*()> appEvents;
        std::function<IEnvironmentController*()> environment;
        std::string adjustPurchaseToken;
    };

    AndroidValidateController(IBaseController* parent, Services services, Lookups lookups);

    void validateRealPurchase(const Value& purchaseData, const std::string& storeData) override;
    std::string_view logName() const { return "AndroidValidateController"; }

private:
    struct Figures {
        double value = 0;
        std::string contentID;
        std::string currency;
        double priceInUSD = 0;
    };
    void onValid(const Figures& figures);

    Lookups _lookups;
};

} // namespace wsp
