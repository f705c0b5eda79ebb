#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp {

// The social network's application events: set up with the application id, a support test,
// named events with parameters and an optional value to sum, and purchases.
class SocialAppEventsService {
public:
    virtual ~SocialAppEventsService() = default;
    virtual void initialise(const std::string& applicationId) = 0;
    virtual bool supported() const = 0;
    virtual void logEvent(const std::string& name, const Value& parameters, std::optional<double> valueToSum) = 0;
    virtual void logPurchase(double amount, const std::string& currency, const Value& parameters) = 0;
};

} // namespace wsp
