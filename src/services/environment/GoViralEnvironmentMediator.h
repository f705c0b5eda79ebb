#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/environment/BaseEnvironmentMediator.h"

namespace wsp {

class SocialAppEventsService;

// The mediator of the social network's application events ("goViralMediator"): custom events,
// level achieved, tutorial completed and purchases, each only where the service supports them,
// and the initiated checkout, sent without that test. A checkout of a product the bank does not
// know has no price to tell: it is dropped with a log line.
class GoViralEnvironmentMediator : public BaseEnvironmentMediator {
public:
    static constexpr std::string_view LOG_NAME = "GoViralEnvironmentMediator";
    static constexpr char NAME[] = "goViralMediator";

    struct Checkout {
        std::string currency;
        double price = 0;
    };

    struct Services {
        SocialAppEventsService* social = nullptr;
        std::string facebookID;
        // The currency and store price of a bank product by unique ident; none when unknown.
        std::function<std::optional<Checkout>(const std::string& ident)> checkout;
    };

    GoViralEnvironmentMediator(IBaseController* parent, Services services);

    std::string name() const override { return NAME; }
    void registerCommands(EnvironmentCommandTable& table) override;
    void processCommand(const BaseEnvironmentCommand& command) override;
    std::string_view logName() const { return LOG_NAME; }

private:
    Services _s;
};

} // namespace wsp
