#pragma once

#include <functional>
#include <memory>

#include "core/BaseController.h"
#include "data/user/IUserController.h"
#include "platform/core/Value.h"

namespace wsp {

class BalancePrototype;
class IServerController;
class SoundManager;
class UserData;

// Loads the profile once the saved state is settled, applies the start-up fix-ups (a level left
// open counts as lost, a parked unlimited grant is applied, old payment totals become cents, the
// install date is set once), and writes the whole profile on every saveUser.
//
// A record that the saved state holds broken is taken from "state_backup" when the store hands
// the backup along, else it keeps its default; the rest of the profile loads either way.
//
// The full-lives notification is cancelled while the lives are at or above the maximum: granted
// lives can lift the count above it, and the time the rule gives would then lie in the past.
class UserController : public BaseController, public IUserController {
public:
    static constexpr std::string_view LOG_NAME = "UserController";

    struct Services {
        std::shared_ptr<UserData> user;
        const BalancePrototype* balance = nullptr; // maxLives and live_recharge_ms
        IServerController* server = nullptr;
        SoundManager* sound = nullptr;
        // Told once the profile is in; none: the game controller's userControllerInited, found
        // through the system controller.
        std::function<void()> userControllerInited;
        // Requests the full-lives notification at a game-clock time, 0 cancels it; empty until the
        // notification controller exists.
        std::function<void(double time)> fullLivesNotification;
        // Starts the attribution session once the profile is in; optional.
        std::function<void()> startAttributionSession;
        // Told when the profile came in with a level still open and that cost a life, so the
        // player hears why a life is gone; optional.
        std::function<void()> levelLeftOpenCostLife;
    };

    UserController(IBaseController* parent, Services services);

    void loadUser();
    void saveUser() override;
    void saveUserAndThen(std::function<void()> written) override;
    // No save of the profile from now on until the application starts again (the profile on
    // disk was replaced or deleted under it).
    void blockSaves() { _savesBlocked = true; }
    void deleteUser(std::function<void()> success, std::function<void()> fail) override;
    std::array<std::int32_t, 2> changeGodMoney(std::string_view moneyType, std::int32_t delta, bool isFree) override;
    void addUnlimLifeTimer(double duration) override;
    double calcTimeForNextLife() override;
    void checkLives() override;

    void setFullLivesNotification(std::function<void(double time)> request) {
        _s.fullLivesNotification = std::move(request);
    }
    UserData& user() const { return *_s.user; }
    std::string_view logName() const { return LOG_NAME; }

protected:
    void stateLoaded(const Value::Array& states);

private:
    std::int32_t maxLives() const;
    double rechargeMs() const;
    double now() const;

    Services _s;
    bool _deleteUserInProgress = false;
    bool _savesBlocked = false;
    std::function<void()> _deleteUserSuccessCallback;
    std::function<void()> _deleteUserFailCallback;
};

} // namespace wsp
