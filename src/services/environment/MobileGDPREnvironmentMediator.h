#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/SchedulerId.h"
#include "services/environment/BaseGDPREnvironmentMediator.h"

namespace wsp {

class IEnvironmentController;
class Scheduler;

// The data-removal mediator of the build. The confirmation goes to the core mobile mediator's
// yes/no dialog (none without it). The removal first fetches the terms-of-use page as a test of
// the connection, waiting at most TIMEOUT seconds: any answer of the page's server counts as
// online, whatever it says; no answer, a refused connection or the time-out fails the removal
// (in the foreground) with nothing changed, and a page that comes after that starts nothing.
// Online, it has the attribution service forget the device (not in test builds), cancels every
// local notification, then has the user controller remove the user, whose outcome it passes on.
class MobileGDPREnvironmentMediator : public BaseGDPREnvironmentMediator {
public:
    static constexpr std::string_view LOG_NAME = "MobileGDPREnvironmentMediator";
    static constexpr double TIMEOUT = 10;

    struct Services {
        std::string termsOfUseLink;
        bool debug = false;
        Scheduler* scheduler = nullptr;
        // The bridge, for the core mobile and attribution mediators' commands.
        std::function<IEnvironmentController*()> environment;
        // GETs the page and calls done once: true when its server answered; returns what abandons it.
        std::function<std::function<void()>(const std::string& url, std::function<void(bool answered)> done)> fetchPage;
        // The user controller's removal.
        std::function<void(std::function<void()> success, std::function<void()> fail)> deleteUser;
        // Runs the call now in the foreground, else on the return there.
        std::function<void(std::function<void()>)> whenActive;
    };

    MobileGDPREnvironmentMediator(IBaseController* parent, Services services);
    ~MobileGDPREnvironmentMediator() override;

    void dispose() override;
    bool checking() const { return _checking; }
    std::string_view logName() const { return LOG_NAME; }

protected:
    void removeData(std::function<void()> success, std::function<void()> fail) override;
    void showConfirmDialog(const std::string& title, const std::string& message, const std::string& yes, const std::string& no,
                           std::function<void()> success, std::function<void()> fail) override;

private:
    void stopCheck();
    void checked(unsigned check, bool online);

    Services _s;
    std::function<void()> _removeDataSuccessCallback, _removeDataFailCallback;
    std::function<void()> _loader;
    SchedulerId _timeoutDelay = 0;
    bool _checking = false;
    unsigned _check = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
