/*
 * Turns reminders into command lines for notify-send, systemd-run and systemctl, which the
 * launcher then runs. Scheduling and cancelling first check the environment for a session bus and
 * a user manager, asking afresh on each call, so no result is cached. An immediate reminder needs
 * just the bus, while a delayed one needs both. No table of pending reminders is kept: the unit
 * name computed from the id is the sole link between a scheduled timer and a later cancel.
 */
#include "platform/native/DesktopNotificationService.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include <sstream>

namespace wsp {

namespace {

// Joins the values with single spaces, the flag holding back the one before the first:
// "notification", 3, "cancelled" gives "notification 3 cancelled".
template <class... Values>
std::string line(const Values&... values) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : " ") << values, first = false), ...);
    return out.str();
}

} // namespace

template <class... Values>
void DesktopNotificationService::say(const Values&... values) const {
    if (_c.log) _c.log(line(values...));
}

DesktopNotificationService::DesktopNotificationService(Config config) : _c(std::move(config)) {
    // The environment and path lookups get defaults here because they are called unchecked later;
    // the clock and the log may stay empty and are tested at each use.
    if (!_c.environment) {
        _c.environment = [](const std::string& name) {
            const char* v = std::getenv(name.c_str());
            return std::string(v != nullptr ? v : "");
        };
    }
    if (!_c.exists) {
        _c.exists = [](const std::string& path) {
            // The error_code overload reports an unreadable path as absent instead of throwing.
            std::error_code ec;
            return std::filesystem::exists(path, ec);
        };
    }
}

void DesktopNotificationService::setUp(const std::string&, const std::string& channelName) {
    if (!channelName.empty()) _appName = channelName;
    if (!hasSessionBus()) {
        say("set up without a session bus: reminders are refused");
    } else {
        say("set up over the session bus;", hasUserManager() ? "later reminders become user timers" : "no user manager for later reminders");
    }
}

bool DesktopNotificationService::hasSessionBus() const {
    // A set address is taken as proof of a bus; otherwise the socket in the runtime folder must
    // exist.
    if (!_c.environment("DBUS_SESSION_BUS_ADDRESS").empty()) return true;
    const std::string runtime = _c.environment("XDG_RUNTIME_DIR");
    return !runtime.empty() && _c.exists(runtime + "/bus");
}

bool DesktopNotificationService::hasUserManager() const {
    const std::string runtime = _c.environment("XDG_RUNTIME_DIR");
    return !runtime.empty() && _c.exists(runtime + "/systemd/private");
}

LocalNotificationService::Authorisation DesktopNotificationService::authorisationStatus() const {
    return hasSessionBus() ? Authorisation::Authorised : Authorisation::Refused;
}

std::string DesktopNotificationService::unitName(std::int32_t id) { return "wispendale-notification-" + std::to_string(id); }

std::string DesktopNotificationService::calendarTime(double ms) {
    // Rounds up so the whole-second time is never before the one asked for: 1500 ms becomes
    // 00:00:02, not 00:00:01.
    const auto seconds = static_cast<std::time_t>(std::ceil(ms / 1000.0));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

ProgramLauncher::Argv DesktopNotificationService::stopUnits(std::int32_t first, std::int32_t last) const {
    ProgramLauncher::Argv argv{_c.systemctl, "--user", "stop", "--"};
    for (std::int32_t id = first; id <= last; ++id) {
        // Both units are named because the timer starts a service of the same name. Ids 1 to 10
        // make 4 + 20 = 24 arguments.
        argv.push_back(unitName(id) + ".timer");
        argv.push_back(unitName(id) + ".service");
    }
    return argv;
}

ProgramLauncher::Argv DesktopNotificationService::notifyArgv(const LocalNotification& n) const {
    return {_c.notifySend, "--app-name=" + _appName, "--icon=dialog-information", "--", n.title, n.body};
}

void DesktopNotificationService::start(const std::vector<ProgramLauncher::Argv>& programs) {
    std::string error;
    if (!_launcher.run(programs, &error)) say("cannot start:", error);
}

void DesktopNotificationService::schedule(const LocalNotification& n) {
    if (authorisationStatus() != Authorisation::Authorised) {
        say("no session bus: notification", n.id, "refused");
        return;
    }
    // Without a clock now is 0, so any positive fire date counts as later.
    const double now = _c.nowMs ? _c.nowMs() : 0.0;
    const bool later = n.fireDateMs && *n.fireDateMs > now;
    std::vector<ProgramLauncher::Argv> programs;
    const bool timers = hasUserManager();
    // Goes ahead of the new command because systemd-run refuses a unit name that is still loaded;
    // it also drops a pending timer when the reminder is shown at once.
    if (timers) programs.push_back(stopUnits(n.id, n.id));
    if (!later) {
        say("notification", n.id, "shown now");
        programs.push_back(notifyArgv(n));
    } else if (!timers) {
        say("no user manager: notification", n.id, "at", calendarTime(*n.fireDateMs), "not scheduled");
    } else {
        say("notification", n.id, "scheduled at", calendarTime(*n.fireDateMs));
        ProgramLauncher::Argv run{_c.systemdRun, "--user", "--collect", "--quiet", "--unit=" + unitName(n.id),
                                  "--on-calendar=" + calendarTime(*n.fireDateMs), "--timer-property=AccuracySec=1s", "--"};
        const ProgramLauncher::Argv notify = notifyArgv(n);
        const std::string path = ProgramLauncher::resolve(notify[0]);
        run.push_back(path.empty() ? notify[0] : path);
        // Skips the program name, which was just added in resolved form, or bare when it was not
        // found.
        run.insert(run.end(), notify.begin() + 1, notify.end());
        programs.push_back(std::move(run));
    }
    start(programs);
}

void DesktopNotificationService::cancel(std::int32_t id) {
    if (authorisationStatus() != Authorisation::Authorised || !hasUserManager()) {
        say("notification", id, "cancelled; nothing was scheduled");
        return;
    }
    say("notification", id, "cancelled");
    start({stopUnits(id, id)});
}

void DesktopNotificationService::cancelAll() {
    if (authorisationStatus() != Authorisation::Authorised || !hasUserManager()) {
        say("every notification cancelled; nothing was scheduled");
        return;
    }
    say("every notification cancelled");
    // Reaches just the ids from 1 to HIGHEST_ID, so a reminder meant to be cleared here must use
    // one of them.
    start({stopUnits(1, HIGHEST_ID)});
}

} // namespace wsp
