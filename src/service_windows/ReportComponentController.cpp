/*
 * Collects the typed texts, posts them as one form and turns the outcome into a result window.
 * Pressing submit runs saveTexts and then sendReport, which raises the overlay, numbers the post
 * and starts a timer; the answer and the timer both end in finish(). The first to arrive for the
 * current number closes the overlay, shows the result and leaves listenToResult waiting for its
 * event. That event either hides this window or gives the input fields back.
 */
#include "service_windows/ReportComponentController.h"

#include <cmath>

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "platform/anim/Scheduler.h"
#include "service_windows/ReportComponentViewer.h"
#include "service_windows/ReportResultComponentController.h"

namespace wsp {

ReportComponentController::ReportComponentController(ReportComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {}

// Destruction does not go through finish(), so no result window appears: a pending post is
// abandoned and its timer cancelled directly. A timer id of 0 means none is pending.
ReportComponentController::~ReportComponentController() {
    stopListeningToResult();
    if (_abandon) _abandon();
    if (_timeout != 0 && _services != nullptr && _services->scheduler != nullptr) _services->scheduler->cancel(_timeout);
}

void ReportComponentController::sendConversionEvent(const char* action) const {
    if (_s.statistics == nullptr) return;
    const std::string level = _s.user != nullptr ? _s.user->m_currentGame().levelIdent().value_or("") : std::string();
    _s.statistics->sendExtraEvent(
        Value::object({{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", action}, {"str3", level}}));
}

void ReportComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    // A parameter that is not callable stores an empty value, which also drops the callback of an
    // earlier feedback showing.
    _feedbackCallback = params.isCallable() ? params : Value();
    // The viewer's show() picks its titles by this callback, so it has to be set before that runs.
    _viewer.feedbackCallback = _feedbackCallback;
    sendConversionEvent("show");
}

void ReportComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _buttons.clear();
    SoundManager* sound = _services != nullptr ? _services->sound : nullptr;
    _buttons.listen(_viewer.closeButton(), [this, sound] {
        if (sound != nullptr) sound->playSound("tap");
        // The inputs are read before the window is hidden. A feedback's mail is then forgotten
        // while its message stays; a bug report keeps both.
        saveTexts();
        if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
        if (feedbackMode()) _savedMail.clear();
    });
    _buttons.listen(_viewer.submitButton(), [this, sound] {
        // A second press while a post is running is ignored, so one report is not posted twice.
        if (_sending) return;
        if (sound != nullptr) sound->playSound("tap");
        saveTexts();
        sendConversionEvent("sendReport");
        sendReport();
    });
    // The inputs are created through a zero delay rather than within this call, and start with the
    // texts kept from the last showing.
    doDelay([this] { _viewer.createComputerInputTextField(_savedMail, _savedReport); }, 0);
}

void ReportComponentController::saveTexts() {
    _savedMail = _viewer.getUserMail();
    _savedReport = _viewer.getUserReport();
}

// Sources that are not set fall back to an empty text, 0 or an empty object, so the form has the
// same keys in any setup.
Value ReportComponentController::buildForm(const std::string& mail, const std::string& message) const {
    auto text = [](const std::function<std::string()>& source) { return source ? source() : std::string(); };
    // The offset is positive to the west, hence the subtraction: two hours east of UTC is -120,
    // and a clock of 1,000,000,000 becomes 1,007,200,000.
    const double now = _s.nowMs ? _s.nowMs() : 0;
    const double offset = _s.timezoneOffsetMinutes ? _s.timezoneOffsetMinutes() : 0;
    Value state = _s.userState ? _s.userState() : Value::object();
    Value store = _s.store ? _s.store() : Value::object();
    // Whatever a source returns, both fields carry the JSON of an object.
    if (!state.isObject()) state = Value::object();
    if (!store.isObject()) store = Value::object();
    // The mail field is what tells feedback from a bug report: "ann" goes out as "FEEDBACK_ann",
    // and an empty mail as the bare prefix.
    return Value::object({{"project_id", _s.platformAppID},
                          {"device_id", _s.deviceId},
                          {"user_time", Value(std::round(now - offset * 60000))},
                          {"user_id", text(_s.uid)},
                          {"user_locale", text(_s.locale)},
                          {"user_email", feedbackMode() ? FEEDBACK_PREFIX + mail : mail},
                          {"user_message", message},
                          {"version", _s.version},
                          {"soft_update", _s.softUpdate ? _s.softUpdate() : 0},
                          {"time", 0},
                          {"user_state", state.toJson()},
                          {"so", store.toJson()},
                          {"platform", _s.platform}});
}

void ReportComponentController::sendReport() {
    const Value form = buildForm(_savedMail, _savedReport);
    _viewer.setInputFieldsVisible(false);
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr) manager->show(BANK_PRELOADER);
    // Raised before posting, so that finish() accepts an answer that arrives while the post call
    // is still running.
    _sending = true;
    // Each post gets its own number. If post 1 times out and post 2 is under way, a late answer to
    // 1 no longer matches `_post` and is dropped.
    const std::uint64_t post = ++_post;
    std::weak_ptr<int> alive = _alive;
    if (_s.post) {
        _abandon = _s.post(form, [this, alive, post](bool sent) {
            if (!alive.expired()) finish(post, sent);
        });
    } else {
        // Nowhere to post to: a failure, after the frame, as a post's answer would come.
        if (_services != nullptr && _services->scheduler != nullptr) {
            _services->scheduler->delayCall(0, [this, alive, post] {
                if (!alive.expired()) finish(post, false);
            });
        }
    }
    // A post that was answered within its own call has already cleared `_sending`, and then no
    // timer is needed.
    if (_sending && _services != nullptr && _services->scheduler != nullptr) {
        _timeout = _services->scheduler->delayCall(TIMEOUT, [this, alive, post] {
            if (alive.expired()) return;
            // This timer has just fired, so its id is cleared before finish() would try to cancel
            // it.
            _timeout = 0;
            finish(post, false);
        });
    }
    // The callback runs once the post is started and does not wait for the outcome, so feedback
    // counts as given even if sending fails.
    if (feedbackMode()) _feedbackCallback.call();
}

void ReportComponentController::finish(std::uint64_t post, bool sent) {
    if (!_sending || post != _post) return;
    _sending = false;
    // After a time-out the post is given up, so its answer can no longer come.
    std::function<void()> abandon = std::move(_abandon);
    _abandon = nullptr;
    if (abandon) abandon();
    if (_timeout != 0 && _services != nullptr && _services->scheduler != nullptr) _services->scheduler->cancel(_timeout);
    _timeout = 0;
    // A delivered message is forgotten; after a failure it stays for another try.
    if (sent) _savedReport.clear();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return;
    manager->hide(BANK_PRELOADER);
    manager->show(RESULT, Value(sent));
    // Listening starts after the result window is shown, when its controller is looked up by name.
    listenToResult(sent);
}

void ReportComponentController::listenToResult(bool sent) {
    stopListeningToResult();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    auto result = manager != nullptr ? std::dynamic_pointer_cast<ReportResultComponentController>(manager->takeController(RESULT))
                                     : nullptr;
    if (!result) return;
    _result = result;
    // The event's name is kept with the listener id because removal needs both, and the name
    // depends on the outcome.
    _resultEvent = sent ? ReportResultComponentController::SUCCESS : ReportResultComponentController::FAILED;
    _resultListener = result->addEventListener(_resultEvent, [this, sent](const Event&) {
        stopListeningToResult();
        // Success closes the report window too; failure leaves it open and brings back the inputs
        // that sendReport hid.
        if (sent) {
            if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
            if (feedbackMode()) _savedMail.clear();
        } else {
            _viewer.setInputFieldsVisible(true);
        }
    });
}

void ReportComponentController::stopListeningToResult() {
    // The result controller is held weakly, so it may be gone by now, and then there is nothing to
    // remove.
    if (auto result = _result.lock(); result && _resultListener != 0) result->removeEventListener(_resultEvent, _resultListener);
    _result.reset();
    _resultListener = 0;
}

// A running post and its timer are not stopped here, so finish() can still show the result after
// this window is hidden.
void ReportComponentController::component_hide() {
    _buttons.clear();
    sendConversionEvent("hide");
    BaseComponentController::component_hide();
}

} // namespace wsp
