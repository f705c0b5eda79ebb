/*
 * Runs the device's reminders and one native dialog at a time. processCommand picks the work by
 * command id; init must have run before a reminder can be scheduled or cancelled, as _initialized
 * gates both. Authorisation events and the fetched version file lead back to the same schedule and
 * cancel helpers. For dialogs, _currentDialog holds the question until its view reports closing or
 * another question replaces it, while _view is only its present form on screen and may be closed
 * and rebuilt as the application leaves and returns.
 */
#include "services/environment/CoreMobileEnvironmentMediator.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "core/Logger.h"
#include "platform/native/Alert.h"
#include "platform/native/DialogService.h"
#include "platform/native/LocalNotificationService.h"
#include "services/environment/LocalNotificationIds.h"
#include "services/environment/commands/CoreMobileCancelAllLocalNotificationsEnvironmentCommand.h"
#include "services/environment/commands/CoreMobileCancelLocalNotifEnvCmd.h"
#include "services/environment/commands/CoreMobileInitEnvCmd.h"
#include "services/environment/commands/CoreMobileScheduleLocalNotifEnvCmd.h"
#include "services/environment/commands/CoreMobileShowAlertEnvironmentCommand.h"
#include "services/environment/commands/ShowModalYesNoDialogEnvironmentCommand.h"

namespace wsp {

namespace {

constexpr const char* DEACTIVATE = "deactivate";
constexpr const char* ACTIVATE = "activate";

// The dotted parts of a version text; none unless it is digits and single dots only, every part
// fitting 64 bits (a trailing line break and blanks around it do not count).
std::optional<std::vector<std::uint64_t>> versionParts(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::vector<std::uint64_t> parts;
    // Each pass cuts off the part before the next dot: "1.2.10" gives 1, 2 and 10. The loop ends
    // with the part that has no dot behind it, so a trailing dot, as in "1.", leaves an empty last
    // part to be refused.
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        std::uint64_t n = 0;
        const auto r = std::from_chars(part.data(), part.data() + part.size(), n);
        // from_chars must use up the whole part: "3b" stops at the b, a minus sign is not read for
        // an unsigned number, and a value beyond 64 bits reports an error.
        if (part.empty() || r.ec != std::errc() || r.ptr != part.data() + part.size()) return std::nullopt;
        parts.push_back(n);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return parts;
}

} // namespace

CoreMobileEnvironmentMediator::CoreMobileEnvironmentMediator(IBaseController* parent, Services services)
    : BaseEnvironmentMediator(parent), _s(std::move(services)) {}

CoreMobileEnvironmentMediator::~CoreMobileEnvironmentMediator() { dispose(); }

// Runs from the destructor and possibly earlier by a direct call, so each step bears repeating:
// ids are zeroed and the view is moved out once dealt with. The notification service and the
// application dispatcher are used here, so they must outlive this object.
void CoreMobileEnvironmentMediator::dispose() {
    closeViewWithoutAnswer();
    stopListeningToApplication();
    _currentDialog.reset();
    if (_s.notifications != nullptr && _authorisationListener != 0) {
        _s.notifications->removeEventListener(LocalNotificationService::AUTHORISATION_CHANGED, _authorisationListener);
        _authorisationListener = 0;
    }
    // Dropping the old token expires the weak copies held by pending version fetches, so a late
    // answer returns before it touches this object.
    _alive = std::make_shared<int>(0);
}

void CoreMobileEnvironmentMediator::registerCommands(EnvironmentCommandTable& table) {
    for (const char* id : {CoreMobileInitEnvCmd::ID, CoreMobileScheduleLocalNotifEnvCmd::ID, CoreMobileCancelLocalNotifEnvCmd::ID,
                           CoreMobileCancelAllLocalNotificationsEnvironmentCommand::ID,
                           ShowModalYesNoDialogEnvironmentCommand::ID, CoreMobileShowAlertEnvironmentCommand::ID}) {
        table[id] = this;
    }
}

// The dialog service gates the reminder commands too: without it even init only calls fail.
// Commands that carry data are also cast to their class, and one with the right id but another
// class is ignored.
void CoreMobileEnvironmentMediator::processCommand(const BaseEnvironmentCommand& command) {
    if (_s.dialogs == nullptr || !_s.dialogs->supported()) {
        if (command.fail) command.fail();
        return;
    }
    const std::string& id = command.commandId;
    if (id == CoreMobileInitEnvCmd::ID) {
        init();
    } else if (id == CoreMobileScheduleLocalNotifEnvCmd::ID) {
        if (const auto* c = dynamic_cast<const CoreMobileScheduleLocalNotifEnvCmd*>(&command)) {
            scheduleLocalNotification(c->scheduleNotificationData());
        }
    } else if (id == CoreMobileCancelLocalNotifEnvCmd::ID) {
        if (const auto* c = dynamic_cast<const CoreMobileCancelLocalNotifEnvCmd*>(&command)) cancelMessageById(c->notificationId());
    } else if (id == CoreMobileCancelAllLocalNotificationsEnvironmentCommand::ID) {
        if (_s.notifications != nullptr && _s.notifications->supported() && _initialized) _s.notifications->cancelAll();
    } else if (id == ShowModalYesNoDialogEnvironmentCommand::ID) {
        const auto* c = dynamic_cast<const ShowModalYesNoDialogEnvironmentCommand*>(&command);
        if (c == nullptr) return;
        auto dialog = std::make_shared<Dialog>();
        dialog->yesNo = true;
        dialog->title = c->title;
        dialog->message = c->message;
        dialog->options = {c->yesButtonLabel, c->noButtonLabel};
        dialog->success = c->success;
        dialog->fail = c->fail;
        // The old view goes first, with its listener. Left open, its later answer would reach
        // dialogClosed and be counted for the new dialog. The dialog replaced here gets neither
        // callback.
        closeViewWithoutAnswer();
        _currentDialog = std::move(dialog);
        showDialog();
    } else if (id == CoreMobileShowAlertEnvironmentCommand::ID) {
        const auto* c = dynamic_cast<const CoreMobileShowAlertEnvironmentCommand*>(&command);
        if (c == nullptr) return;
        auto dialog = std::make_shared<Dialog>();
        dialog->title = c->title();
        dialog->message = c->message();
        // With a single option the button has index 0, which runs success.
        dialog->options = {c->okButtonText()};
        dialog->success = c->success;
        dialog->fail = c->fail;
        closeViewWithoutAnswer();
        _currentDialog = std::move(dialog);
        showDialog();
    }
}

void CoreMobileEnvironmentMediator::init() {
    if (_s.notifications == nullptr || !_s.notifications->supported()) return;
    if (_initialized) return;
    // Set before the calls below, since scheduleLocalNotification, cancelMessageById and
    // checkVersion give up while it is false.
    _initialized = true;
    _isReady = true;
    _s.notifications->setUp(CHANNEL_ID, CHANNEL_NAME);
    // Listening starts before the first check, so that a change following the request made there
    // is heard and the check runs again.
    _authorisationListener = _s.notifications->addEventListener(LocalNotificationService::AUTHORISATION_CHANGED,
                                                                [this](const Event&) { checkAuthorisationStatus(); });
    checkAuthorisationStatus();
    checkVersion(_s.platformVersion);
}

// Picks one of count texts numbered from 0: with count 10 and r = 0.37, floor(3.7) gives the
// prefix followed by 3. The clamp holds the index at 9 even for an r of 1. Without a random source
// index 0 is taken.
std::string CoreMobileEnvironmentMediator::randomText(const std::string& prefix, int count) {
    if (!_s.text) return "message";
    const double r = _s.random ? _s.random() : 0.0;
    const int index = std::min(count - 1, std::max(0, static_cast<int>(std::floor(count * r))));
    const std::string key = prefix + std::to_string(index);
    const std::optional<std::string> text = _s.text(key);
    return text ? *text : std::string("message");
}

// Runs at set-up and again on each authorisation change, which is why both reminders are cancelled
// before they are scheduled anew. An authorised run thus counts the three days afresh from the
// current time. init has already made sure that the service exists.
void CoreMobileEnvironmentMediator::checkAuthorisationStatus() {
    LocalNotificationService& service = *_s.notifications;
    switch (service.authorisationStatus()) {
    case LocalNotificationService::Authorisation::Authorised: {
        service.registerForNotifications();
        const double now = _s.nowMs ? _s.nowMs() : 0.0;
        cancelMessageById(LocalNotificationIds::REPEATABLE);
        scheduleLocalNotification(
            ScheduleNotificationData(LocalNotificationIds::REPEATABLE, now, TITLE, randomText("push_message_automated_", 10)));
        cancelMessageById(LocalNotificationIds::RETURNING_USER);
        scheduleLocalNotification(ScheduleNotificationData(LocalNotificationIds::RETURNING_USER, addCalendarDays(now, 3), TITLE,
                                                           randomText("push_message_automated_", 10)));
        break;
    }
    case LocalNotificationService::Authorisation::NotDetermined:
        service.requestAuthorisation();
        break;
    case LocalNotificationService::Authorisation::Refused:
        log(*this, "notifications are not authorised");
        break;
    }
}

void CoreMobileEnvironmentMediator::scheduleLocalNotification(const ScheduleNotificationData& data) {
    if (_s.notifications == nullptr || !_s.notifications->supported() || !_initialized) {
        log(*this, "dropped before set-up:", data.toString());
        return;
    }
    LocalNotification n;
    n.id = data.id();
    // An interval of -1 marks a reminder that fires at its date. With another value only the
    // interval is passed on, and the fire date keeps its default.
    if (data.repeatInterval != -1) {
        n.repeatInterval = data.repeatInterval;
    } else {
        n.fireDateMs = data.fireDate();
    }
    n.smallIcon = LocalNotificationService::DEFAULT_ICON;
    n.alert = data.title();
    n.title = data.title();
    n.body = data.message();
    _s.notifications->schedule(n);
}

void CoreMobileEnvironmentMediator::cancelMessageById(std::int32_t id) {
    if (_s.notifications == nullptr || !_s.notifications->supported() || !_initialized) return;
    _s.notifications->cancel(id);
}

std::optional<int> CoreMobileEnvironmentMediator::compareVersions(std::string_view a, std::string_view b) {
    const auto x = versionParts(a), y = versionParts(b);
    if (!x || !y) return std::nullopt;
    // Missing parts count as 0, so 1.3 equals 1.3.0. The first differing part decides: 1.3.0
    // against 1.2.10 stops at 3 over 2 and gives 1 without looking at the 10.
    const std::size_t n = std::max(x->size(), y->size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t p = i < x->size() ? (*x)[i] : 0, q = i < y->size() ? (*y)[i] : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

// Works on the local calendar, because adding blocks of 24 hours would shift the clock time across
// a summer time change. The milliseconds below a full second are set aside and added back: 1500
// splits into 1 second and 500.
double CoreMobileEnvironmentMediator::addCalendarDays(double ms, int days) {
    const auto seconds = static_cast<std::time_t>(std::floor(ms / 1000.0));
    const double rest = ms - static_cast<double>(seconds) * 1000.0;
    std::tm local{};
    localtime_r(&seconds, &local);
    // The day may run past the end of the month; mktime carries it over, so 30 January plus 3 is
    // day 33 and becomes 2 February.
    local.tm_mday += days;
    // The clock time stays; whether it is summer time then is mktime's to say.
    local.tm_isdst = -1;
    const std::time_t later = std::mktime(&local);
    return static_cast<double>(later) * 1000.0 + rest;
}

void CoreMobileEnvironmentMediator::checkVersion(const std::string& version) {
    _platformVersion = version;
    if (!_initialized) return;
    if (!_s.fetchText || _s.versionUrl.empty()) {
        log(*this, "no version file address; no version check");
        return;
    }
    std::weak_ptr<int> alive = _alive;
    _s.fetchText(_s.versionUrl + VERSION_FILE, [this, alive](std::optional<std::string> answer) {
        // Has to come before any use of this, as the mediator may be gone when the answer arrives.
        if (alive.expired()) return;
        if (!answer) {
            log(*this, "the version file cannot be had; no check this run");
            return;
        }
        versionLoaded(*answer);
    });
}

void CoreMobileEnvironmentMediator::versionLoaded(const std::string& answer) {
    if (answer.size() > VERSION_FILE_MAX_BYTES) {
        log(*this, "the version file is too long to be a version");
        return;
    }
    const std::optional<int> order = compareVersions(answer, _platformVersion);
    if (!order) {
        log(*this, "the version file holds no version:", answer.substr(0, 40));
        return;
    }
    // The published version was the left side: 1.3.0 against a running 1.2.10 gives 1 and goes on
    // to the reminder, while an equal or older one ends here.
    if (*order <= 0) return;
    const double now = _s.nowMs ? _s.nowMs() : 0.0;
    cancelMessageById(LocalNotificationIds::NEW_PLATFORM_VERSION);
    scheduleLocalNotification(ScheduleNotificationData(LocalNotificationIds::NEW_PLATFORM_VERSION, addCalendarDays(now, 1), TITLE,
                                                       randomText("push_message_update_available_", 2)));
}

// Serves both a new command and the return from the background, building a fresh view for
// _currentDialog each time.
void CoreMobileEnvironmentMediator::showDialog() {
    if (!_currentDialog || _s.dialogs == nullptr) return;
    const std::shared_ptr<Dialog> dialog = _currentDialog;
    _view = _s.dialogs->showAlert(dialog->title, dialog->message, dialog->options, dialog->yesNo ? false : true);
    if (!_view) return;
    // An event without an index counts as -1, which ends the dialog without running a callback.
    _viewListener = _view->addEventListener(Alert::CLOSED, [this](const Event& e) {
        if (!e.data()["shown"].asBool(true)) log(*this, "the dialog could not be shown");
        dialogClosed(e.data()["index"].asInt(-1));
    });
    // A rebuilt view comes through here with the id still set, so one listener serves the dialog
    // through repeated trips to the background.
    if (_s.application != nullptr && _deactivateListener == 0) {
        _deactivateListener = _s.application->addEventListener(DEACTIVATE, [this](const Event&) {
            closeViewWithoutAnswer();
            if (_activateListener == 0) {
                _activateListener = _s.application->addEventListener(ACTIVATE, [this](const Event&) {
                    _s.application->removeEventListener(ACTIVATE, _activateListener);
                    _activateListener = 0;
                    // A command may have put up another dialog in the meantime; its view is then
                    // left alone.
                    if (!_view) showDialog();
                });
            }
        });
    }
}

// State is cleared before the callback runs, because a callback may send another dialog command
// and clearing afterwards would wipe out the new dialog. The local copies keep the old dialog and
// view alive until the end. Index 0 is the first option, 1 the second; other values run nothing.
void CoreMobileEnvironmentMediator::dialogClosed(int index) {
    const std::shared_ptr<Dialog> dialog = _currentDialog;
    std::shared_ptr<Alert> view = std::move(_view);
    if (view) view->removeEventListener(Alert::CLOSED, _viewListener);
    _viewListener = 0;
    _currentDialog.reset();
    stopListeningToApplication();
    if (!dialog || dialog->answered) return;
    dialog->answered = true;
    if (index == 0 && dialog->success) {
        dialog->success();
    } else if (index == 1 && dialog->fail) {
        dialog->fail();
    }
}

// Keeps _currentDialog, so the question can be shown again. The listener is removed before close
// because a CLOSED event would reach dialogClosed and drop the dialog.
void CoreMobileEnvironmentMediator::closeViewWithoutAnswer() {
    if (!_view) return;
    std::shared_ptr<Alert> view = std::move(_view);
    view->removeEventListener(Alert::CLOSED, _viewListener);
    _viewListener = 0;
    view->close(-1);
}

// An id of 0 means not registered. Once a dialog is over this keeps a later return from showing
// anything.
void CoreMobileEnvironmentMediator::stopListeningToApplication() {
    if (_s.application == nullptr) return;
    if (_deactivateListener != 0) _s.application->removeEventListener(DEACTIVATE, _deactivateListener);
    if (_activateListener != 0) _s.application->removeEventListener(ACTIVATE, _activateListener);
    _deactivateListener = _activateListener = 0;
}

} // namespace wsp
