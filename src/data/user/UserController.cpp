/*
 * Loads the player profile, repairs it once at start-up and saves it whole through the server
 * controller. stateLoaded reads the state, fills broken records from the backup, charges for an
 * open level, runs the lives rule, and saves before it tells others that the profile is in. Lives
 * changes go through LivesLogic with this class's maximum, period and clock. Saving can itself
 * recharge a life and save again, so saveUserAndThen and calcTimeForNextLife call each other until
 * the count settles.
 */
#include "data/user/UserController.h"

#include <cmath>
#include <stdexcept>

#include "core/IGameController.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/sound/SoundManager.h"
#include "data/BalancePrototype.h"
#include "data/UserData.h"
#include "data/server/IServerController.h"
#include "data/user/LivesLogic.h"

namespace wsp {

UserController::UserController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {}

std::int32_t UserController::maxLives() const { return _s.balance != nullptr ? _s.balance->getMaxLives() : 0; }

// Without a balance the period is NaN, which LivesLogic counts as no whole period, so nothing is
// recharged.
double UserController::rechargeMs() const {
    return _s.balance != nullptr ? _s.balance->getLiveRechargeMs() : std::nan("");
}

double UserController::now() const { return _s.server->serverTime(); }

void UserController::loadUser() {
    if (_s.server == nullptr) throw std::logic_error("UserController: no server controller to load the profile from");
    _s.server->loadPlayerInfo([this](const Value::Array& states) { stateLoaded(states); });
}

void UserController::stateLoaded(const Value::Array& states) {
    // An empty answer asks for the state again, and none of the steps below run for it.
    if (states.empty()) {
        loadUser();
        return;
    }
    UserData& user = *_s.user;
    const ModelAccessLevel::Key key = modelKey();
    user.readExternal(states.front());
    // A record the state holds broken (a wrong type, a number out of range, a negative count)
    // is taken from the backup when it is there, before it is left at its default.
    if (states.size() > 1 && states[1].isObject()) {
        // Held as a copy, because the log line asks refusedNames again after each updateExternal
        // and the list may change during the loop.
        const std::vector<std::string> refused = user.refusedNames();
        for (const std::string& name : refused) {
            if (!states[1].contains(name)) continue;
            user.updateExternal(Value::object({{name, states[1][name]}}));
            log(LOG_NAME, "record", name, user.refusedNames().empty() ? "taken from state_backup" : "broken in state_backup too");
        }
    }
    log(LOG_NAME, "profile loaded: cash", user.getCash().getValue(), "levels", user.getLevelsCollection().length(),
        "completed", user.getLevelsCollection().completedLevelCount());

    bool lifeTaken = false;
    if (user.m_hasOpenLevel()) {
        // Cleared before the save further down, so one open level is charged once.
        user.m_hasOpenLevel(key, false);
        const std::int32_t before = user.getLives().getValue();
        LivesLogic::handleStartupIfLevelWasOpened(user.getLives(), user.getOpenedLevelTime());
        // Compared before checkLives, which may recharge a life at once and hide the loss. A
        // profile with no lives left loses none and gives no message.
        lifeTaken = user.getLives().getValue() < before;
    }
    checkLives();

    UserStatisticData& statistic = user.getStatisticData();
    const double oldTotal = statistic.paymentQuantity().getValue();
    if (oldTotal > 0) {
        // Adding 0.5 before floor rounds to the nearest cent: a product of 498.9999 becomes 499,
        // not 498.
        const double cents = std::floor(oldTotal * UserStatisticData::CASH_TO_CENT_COEFFICIENT + 0.5);
        // Only the difference is added: with 200 cents recorded and 499 due, 299 go in. Zeroing
        // the old total afterwards keeps later starts from converting it again.
        statistic.addPaymentQuantityInCent(key, cents - statistic.getPaymentQuantity());
        statistic.paymentQuantity().setValueQuietly(key, 0);
    }

    // Read before saveUser stamps the current time, so that it can be put back afterwards.
    const double loadedSaveDate = user.getSaveDate();
    if (user.getInstallDate() == 0) user.setInstallDate(key, now());
    saveUser();
    // Until the next save the profile shows the previous run's last save.
    user.setSaveDate(key, loadedSaveDate);
    if (_s.startAttributionSession) _s.startAttributionSession();
    // The flag is cleared in the save above, so the next start says nothing.
    if (lifeTaken && _s.levelLeftOpenCostLife) _s.levelLeftOpenCostLife();

    if (_s.sound != nullptr) {
        _s.sound->muteAllMusic(user.getMusicMuted());
        _s.sound->muteAllSounds(user.getSoundMuted());
    }
    if (_s.userControllerInited) {
        _s.userControllerInited();
    } else if (ISystemController* system = systemController()) {
        if (IGameController* game = system->gameController()) game->userControllerInited();
    }
}

void UserController::saveUser() { saveUserAndThen({}); }

void UserController::saveUserAndThen(std::function<void()> written) {
    if (_deleteUserInProgress || _savesBlocked) return;
    UserData& user = *_s.user;
    const ModelAccessLevel::Key key = modelKey();
    user.setSaveDate(key, now());
    Value state = Value::object();
    user.writeExternal(state);
    _s.server->savePlayerInfo(state, std::move(written));

    LiveData& lives = user.getLives();
    if (lives.getValue() < maxLives()) {
        // May find a life due and save again. That inner save has no callback; `written` belongs
        // to the save above.
        calcTimeForNextLife();
    } else if (lives.getLastLifeTimer() > 0 && !user.m_hasOpenLevel()) {
        // Clearing the start first ends the recursion: the inner saveUser finds 0 and does not
        // come back here.
        lives.setLastLifeTimer(key, 0);
        saveUser();
    }

    if (_s.fullLivesNotification) {
        const std::int32_t missing = maxLives() - lives.getValue();
        // With 2 of 5 lives, start 1000 and period 100, the lives are full at 1000 + 3 * 100 =
        // 1300.
        _s.fullLivesNotification(missing > 0 ? lives.getLastLifeTimer() + missing * rechargeMs() : 0);
    }
}

void UserController::deleteUser(std::function<void()> success, std::function<void()> fail) {
    // Set before the drop is requested, so saves are refused while it runs. Both outcomes clear it
    // before their callback, which may then save.
    _deleteUserInProgress = true;
    _deleteUserSuccessCallback = std::move(success);
    _deleteUserFailCallback = std::move(fail);
    _s.server->dropPlayerInfo(
        [this] {
            _deleteUserInProgress = false;
            if (_deleteUserSuccessCallback) _deleteUserSuccessCallback();
        },
        [this] {
            _deleteUserInProgress = false;
            if (_deleteUserFailCallback) _deleteUserFailCallback();
        });
}

std::array<std::int32_t, 2> UserController::changeGodMoney(std::string_view moneyType, std::int32_t delta,
                                                           bool isFree) {
    const std::shared_ptr<UserMoneyData> money = _s.user->getMoneyDataBySubType(modelKey(), moneyType);
    if (!money) {
        log(LOG_NAME, "no money record of type", moneyType);
        return {0, 0};
    }
    return money->increase(modelKey(), delta, isFree);
}

void UserController::addUnlimLifeTimer(double duration) {
    const ModelAccessLevel::Key key = modelKey();
    LiveData& lives = _s.user->getLives();
    // The timer holds an end time, so the first grant adds the clock: 500 ms granted at 1000 end
    // at 1500, and 200 more make it 1700.
    if (lives.unlimLifeTimer().getValue() == 0) duration += now();
    lives.unlimLifeTimer().increase(key, duration);
    lives.setLastLifeTimer(key, 0);
    lives.setValueQuietly(key, maxLives());
    saveUser();
}

double UserController::calcTimeForNextLife() {
    LiveData& lives = _s.user->getLives();
    const std::int32_t before = lives.getValue();
    const double time = LivesLogic::calcTimeForNextLife(lives, maxLives(), rechargeMs(), now());
    if (lives.getValue() != before) saveUser();
    return time;
}

void UserController::checkLives() {
    LiveData& lives = _s.user->getLives();
    const double parked = lives.getSavedUnlimLifeTimer();
    if (parked > 0) {
        addUnlimLifeTimer(parked);
        lives.setSavedUnlimLifeTimer(modelKey(), 0);
        // The save inside addUnlimLifeTimer still held the parked value; this one records it as
        // used.
        saveUser();
    }
    LivesLogic::checkLives(lives, maxLives(), rechargeMs(), now());
}

} // namespace wsp
