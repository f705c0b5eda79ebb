/*
 * Turns requests for reminders into commands sent over the environment bridge. A public operation
 * first asks environment() for the bridge and gives up on null, then works out an id and, for a
 * schedule, a fire time in milliseconds and a text. These go to schedule() or cancel(), the two
 * places where commands are sent. The only state that changes between calls is the last full-lives
 * time, which filters out repeated requests.
 */
#include "services/environment/LocalNotificationController.h"

#include <algorithm>
#include <cmath>

#include "core/IEnvironmentController.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "services/environment/BaseEnvironmentMediator.h"
#include "services/environment/LocalNotificationIds.h"
#include "services/environment/ScheduleNotificationData.h"
#include "services/environment/commands/CoreMobileCancelLocalNotifEnvCmd.h"
#include "services/environment/commands/CoreMobileScheduleLocalNotifEnvCmd.h"

namespace wsp {

LocalNotificationController::LocalNotificationController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {}

// An injected bridge wins over the system controller's. Null also stands for a bridge without the
// core mobile mediator, so callers need a single null test, made before anything else.
IEnvironmentController* LocalNotificationController::environment() {
    IEnvironmentController* e = _s.environment;
    if (e == nullptr) {
        ISystemController* system = systemController();
        e = system != nullptr ? system->environmentController() : nullptr;
    }
    return e != nullptr && e->hasMediator(IEnvironmentController::CORE_MOBILE_MEDIATOR) ? e : nullptr;
}

// Picks one of highest + 1 texts numbered from 0, so highest is the last index and not a count.
// With highest 4, a draw of 0.5 gives floor(2.5) = 2, while a draw of 1.0 would give 5 and is
// clamped to 4. Without a random source the index is 0; without a text lookup, or when the key has
// no text, the result is "message".
std::string LocalNotificationController::randomText(const std::string& prefix, int highest) {
    if (!_s.text) return "message";
    const double r = _s.random ? _s.random() : 0.0;
    const int index = std::clamp(static_cast<int>(std::floor((highest + 1) * r)), 0, highest);
    const std::string key = prefix + std::to_string(index);
    const std::optional<std::string> text = _s.text(key);
    return text ? *text : std::string("message");
}

void LocalNotificationController::schedule(IEnvironmentController& environment, std::int32_t id, double fireDate,
                                           const std::string& text) {
    ScheduleNotificationData data(id, fireDate, TITLE, text);
    // The log line has to come before the send, which moves the data into the command.
    log(*this, "schedule", LocalNotificationIds::getNameById(id), data.toString());
    environment.sendCommand(CoreMobileScheduleLocalNotifEnvCmd(std::move(data)));
}

void LocalNotificationController::cancel(IEnvironmentController& environment, std::int32_t id) {
    log(*this, "cancel", LocalNotificationIds::getNameById(id));
    environment.sendCommand(CoreMobileCancelLocalNotifEnvCmd(id));
}

void LocalNotificationController::scheduleTestNotification(std::int32_t seconds) {
    IEnvironmentController* e = environment();
    if (e == nullptr) return;
    const double now = _s.nowMs ? _s.nowMs() : 0.0;
    // The factor 1000.0 makes the product a double, so a large number of seconds cannot overflow
    // 32 bits.
    schedule(*e, LocalNotificationIds::TEST, now + seconds * 1000.0, "Message test");
}

void LocalNotificationController::scheduleWheelOfFortuneNotification() {
    IEnvironmentController* e = environment();
    if (e == nullptr) return;
    const double now = _s.nowMs ? _s.nowMs() : 0.0;
    schedule(*e, LocalNotificationIds::WHEEL_OF_FORTUNE, now + WHEEL_OF_FORTUNE_DELAY_MS, randomText("push_message_daily_bonus_", 4));
}

// A time of 0 asks for a cancel; any other value is the absolute fire time, to which no current
// time is added. A time equal to the last accepted one returns early, so callers may repeat a
// request without a new command or a newly drawn text.
void LocalNotificationController::requestScheduleFullLivesNotification(double time) {
    IEnvironmentController* e = environment();
    if (e == nullptr || time == _fullRechargeLivesTime) return;
    const BaseEnvironmentMediator* mediator = e->getMediator(IEnvironmentController::CORE_MOBILE_MEDIATOR);
    if (mediator == nullptr || !mediator->isReady()) return;
    _fullRechargeLivesTime = time;
    if (time == 0) {
        cancel(*e, LocalNotificationIds::FULL_RECHARGE_LIVES);
    } else {
        schedule(*e, LocalNotificationIds::FULL_RECHARGE_LIVES, time, randomText("push_message_lives_restored_", 9));
    }
}

// The family's part may stand anywhere in the ident, and the first match wins: "cake_event_7"
// gives CAKE_EVENT.
std::int32_t LocalNotificationController::eventNotificationId(std::string_view ident) {
    if (ident.find("shoe_event_") != std::string_view::npos) return LocalNotificationIds::SHOE_EVENT;
    if (ident.find("wizard_event_") != std::string_view::npos) return LocalNotificationIds::WIZARD_EVENT;
    if (ident.find("ruler_event_") != std::string_view::npos) return LocalNotificationIds::RULER_EVENT;
    if (ident.find("cake_event_") != std::string_view::npos) return LocalNotificationIds::CAKE_EVENT;
    return 0;
}

void LocalNotificationController::scheduleEventNotification(const std::string& eventIdent, std::int32_t durationHours) {
    IEnvironmentController* e = environment();
    if (e == nullptr) return;
    const std::int32_t id = eventNotificationId(eventIdent);
    if (id == 0) return;
    const double now = _s.nowMs ? _s.nowMs() : 0.0;
    // Half the duration from now, in milliseconds. Dividing by 2.0 keeps the half hour of odd
    // durations: 5 hours give 2.5 hours, or 9,000,000 ms.
    const double fire = now + 3600.0 * (static_cast<double>(durationHours) / 2.0) * 1000.0;
    std::string text;
    switch (id) {
    case LocalNotificationIds::SHOE_EVENT: text = randomText("push_message_shoe_", 3); break;
    case LocalNotificationIds::WIZARD_EVENT: text = randomText("push_message_wizard_", 2); break;
    case LocalNotificationIds::RULER_EVENT: text = randomText("push_message_ruler_", 2); break;
    // Only the cake id gets here, as 0 has returned above. A family added to eventNotificationId()
    // needs its own case, or it would be given the cake texts.
    default: text = randomText("push_message_cake_", 2); break;
    }
    schedule(*e, id, fire, text);
}

// The cancel carries the family's id, so idents of one family are not told apart: "shoe_event_1"
// and "shoe_event_2" send the same command.
void LocalNotificationController::cancelEventNotificationByIdent(const std::string& eventIdent) {
    IEnvironmentController* e = environment();
    if (e == nullptr) return;
    const std::int32_t id = eventNotificationId(eventIdent);
    if (id != 0) cancel(*e, id);
}

} // namespace wsp
