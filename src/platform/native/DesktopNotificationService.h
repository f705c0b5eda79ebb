#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/native/LocalNotificationService.h"
#include "platform/native/ProgramLauncher.h"

namespace wsp {

// Local notifications on a Linux desktop. A reminder reaches the desktop through notify-send, so
// the player is authorised only where a session bus exists; elsewhere every schedule and cancel
// is refused with a log line. A fire date now or past shows at once; a later one becomes a
// transient timer "wispendale-notification-N" of the user's systemd manager that runs notify-send,
// so it fires with the game closed (without a user manager it is only logged). Scheduling an id
// stops its timer first, so the later one is the one that stays; cancel all stops ids 1 to 10.
// The texts go after "--", each one argument, so a text that starts with "-" is no option.
class DesktopNotificationService : public LocalNotificationService {
public:
    static constexpr std::string_view LOG_NAME = "DesktopNotificationService";
    static constexpr int HIGHEST_ID = 10;

    struct Config {
        std::string notifySend = "notify-send";
        std::string systemdRun = "systemd-run";
        std::string systemctl = "systemctl";
        // The process environment by name; empty when unset.
        std::function<std::string(const std::string&)> environment;
        // Milliseconds since 1970.
        std::function<double()> nowMs;
        // Whether a path exists (the session bus socket, the user manager's socket).
        std::function<bool(const std::string&)> exists;
        // Where the log lines go; none: nowhere.
        std::function<void(const std::string&)> log;
    };

    explicit DesktopNotificationService(Config config);

    bool supported() const override { return true; }
    void setUp(const std::string& channelId, const std::string& channelName) override;
    Authorisation authorisationStatus() const override;
    void requestAuthorisation() override {}
    void registerForNotifications() override {}
    void schedule(const LocalNotification& notification) override;
    void cancel(std::int32_t id) override;
    void cancelAll() override;

    static std::string unitName(std::int32_t id);
    // "YYYY-MM-DD HH:MM:SS UTC" of a time in ms since 1970: the form systemd-run takes for --on-calendar.
    static std::string calendarTime(double ms);
    bool hasSessionBus() const;
    bool hasUserManager() const;
    ProgramLauncher& launcher() { return _launcher; }
    std::string_view logName() const { return LOG_NAME; }

private:
    ProgramLauncher::Argv stopUnits(std::int32_t first, std::int32_t last) const;
    ProgramLauncher::Argv notifyArgv(const LocalNotification& n) const;
    void start(const std::vector<ProgramLauncher::Argv>& programs);
    template <class... Values>
    void say(const Values&... values) const;

    Config _c;
    std::string _appName = "Wispendale";
    ProgramLauncher _launcher;
};

} // namespace wsp
