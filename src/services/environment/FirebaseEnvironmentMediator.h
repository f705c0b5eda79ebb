#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "services/environment/BaseEnvironmentMediator.h"

namespace wsp {

class CrashReportingService;

// The mediator of the crash-reporting and analytics service ("firebaseMediator"): named events
// (the user property "firebase" always holds the last one), errors under the player's user number
// (the analytics uid), and the test crash. A command of one of its ids but of another class is
// ignored.
class FirebaseEnvironmentMediator : public BaseEnvironmentMediator {
public:
    static constexpr std::string_view LOG_NAME = "FirebaseEnvironmentMediator";
    static constexpr char NAME[] = "firebaseMediator";

    struct Services {
        CrashReportingService* reporter = nullptr;
        // The analytics user id.
        std::function<std::string()> uid;
    };

    FirebaseEnvironmentMediator(IBaseController* parent, Services services)
        : BaseEnvironmentMediator(parent), _s(std::move(services)) {}

    std::string name() const override { return NAME; }
    void registerCommands(EnvironmentCommandTable& table) override;
    void processCommand(const BaseEnvironmentCommand& command) override;
    std::string_view logName() const { return LOG_NAME; }

private:
    Services _s;
};

} // namespace wsp
