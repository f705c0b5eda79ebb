/*
 * Removes a player's data once a page request has shown that there is a connection. removeData()
 * starts a numbered check with a time-out and a page fetch, and both end in checked(), where the
 * first result decides and later ones are ignored. A failed check only reports the failure; a good
 * one sends the clean-up commands and then starts the user's removal. stopCheck() ends a running
 * check and is shared by a new request, dispose() and the destructor.
 */
#include "services/environment/MobileGDPREnvironmentMediator.h"

#include "core/IEnvironmentController.h"
#include "core/Logger.h"
#include "platform/anim/Scheduler.h"
#include "services/environment/commands/AdjustForgetMeEnvironmentCommand.h"
#include "services/environment/commands/CoreMobileCancelAllLocalNotificationsEnvironmentCommand.h"
#include "services/environment/commands/ShowModalYesNoDialogEnvironmentCommand.h"

namespace wsp {

MobileGDPREnvironmentMediator::MobileGDPREnvironmentMediator(IBaseController* parent, Services services)
    : BaseGDPREnvironmentMediator(parent), _s(std::move(services)) {
    // There is no setup to wait for, so the mediator counts as ready from construction.
    _isReady = true;
}

MobileGDPREnvironmentMediator::~MobileGDPREnvironmentMediator() { stopCheck(); }

void MobileGDPREnvironmentMediator::dispose() {
    stopCheck();
    // With the check stopped and both callbacks dropped, a disposed mediator has no outcome left
    // to report.
    _removeDataSuccessCallback = nullptr;
    _removeDataFailCallback = nullptr;
}

void MobileGDPREnvironmentMediator::showConfirmDialog(const std::string& title, const std::string& message, const std::string& yes,
                                                      const std::string& no, std::function<void()> success,
                                                      std::function<void()> fail) {
    IEnvironmentController* environment = _s.environment ? _s.environment() : nullptr;
    if (environment == nullptr || !environment->hasMediator(IEnvironmentController::CORE_MOBILE_MEDIATOR)) return;
    environment->sendCommand(ShowModalYesNoDialogEnvironmentCommand(title, message, yes, no, std::move(success), std::move(fail)));
}

void MobileGDPREnvironmentMediator::removeData(std::function<void()> success, std::function<void()> fail) {
    _removeDataSuccessCallback = std::move(success);
    _removeDataFailCallback = std::move(fail);
    // Ends an earlier check, so that its timer and page request do not run beside the new one.
    stopCheck();
    _checking = true;
    // The number ties a result to its request. If check 2 replaces check 1, a late answer for 1
    // fails the comparison in checked() and cannot start a removal.
    const unsigned check = ++_check;
    std::weak_ptr<int> alive = _alive;
    if (_s.scheduler != nullptr) {
        _timeoutDelay = _s.scheduler->delayCall(TIMEOUT, [this, alive, check] {
            if (alive.expired()) return;
            // This delay has just fired, so its id is cleared and checked() has nothing to cancel.
            _timeoutDelay = 0;
            // The page is given up, so it can no longer come.
            std::function<void()> abandon = std::move(_loader);
            _loader = nullptr;
            if (abandon) abandon();
            checked(check, false);
        });
    }
    if (_s.fetchPage && !_s.termsOfUseLink.empty()) {
        _loader = _s.fetchPage(_s.termsOfUseLink, [this, alive, check](bool answered) {
            if (!alive.expired()) checked(check, answered);
        });
    } else if (_s.scheduler != nullptr) {
        // No page to test with: offline, on the next frame, as a refused connection would be.
        _s.scheduler->delayCall(0, [this, alive, check] {
            if (!alive.expired()) checked(check, false);
        });
    }
}

void MobileGDPREnvironmentMediator::stopCheck() {
    // 0 means that no time-out is pending, which makes it harmless to stop when nothing runs.
    if (_timeoutDelay != 0 && _s.scheduler != nullptr) _s.scheduler->cancel(_timeoutDelay);
    _timeoutDelay = 0;
    std::function<void()> abandon = std::move(_loader);
    _loader = nullptr;
    if (abandon) abandon();
    _checking = false;
}

void MobileGDPREnvironmentMediator::checked(unsigned check, bool online) {
    // Takes one result per check: _checking is false after the first, so a time-out and an answer
    // cannot both act.
    if (!_checking || check != _check) return;
    // The loader may be the caller: it is abandoned, not destroyed, from here.
    if (_timeoutDelay != 0 && _s.scheduler != nullptr) _s.scheduler->cancel(_timeoutDelay);
    _timeoutDelay = 0;
    _loader = nullptr;
    _checking = false;
    if (!online) {
        log(LOG_NAME, "the connection test failed: nothing removed");
        // The lambda holds its own copy of the callback and nothing of the mediator, so it can
        // wait for the foreground without an _alive test, even past dispose().
        std::function<void()> fail = _removeDataFailCallback;
        auto run = [fail] {
            if (fail) fail();
        };
        if (_s.whenActive) {
            _s.whenActive(run);
        } else {
            run();
        }
        return;
    }
    IEnvironmentController* environment = _s.environment ? _s.environment() : nullptr;
    if (environment != nullptr) {
        // Both commands go out before the user is removed, because a successful removal lets the
        // mediators that handle them go.
        if (!_s.debug && environment->hasMediator(IEnvironmentController::ADJUST_MEDIATOR)) {
            environment->sendCommand(AdjustForgetMeEnvironmentCommand());
        }
        if (environment->hasMediator(IEnvironmentController::CORE_MOBILE_MEDIATOR)) {
            environment->sendCommand(CoreMobileCancelAllLocalNotificationsEnvironmentCommand());
        }
    }
    std::function<void()> success = _removeDataSuccessCallback, fail = _removeDataFailCallback;
    // A success lets every mediator go, this one too: nothing of it is touched after the call.
    std::function<void(std::function<void()>, std::function<void()>)> deleteUser = _s.deleteUser;
    // Without a removal function the user stays, so this counts as a failure.
    if (!deleteUser) {
        if (fail) fail();
        return;
    }
    // The wrappers take the empty test on themselves, so deleteUser gets two callable functions
    // even when the caller gave none. They capture copies and no this, and so stay valid if the
    // mediator is destroyed during the removal.
    deleteUser(
        [success] {
            if (success) success();
        },
        [fail] {
            if (fail) fail();
        });
}

} // namespace wsp
