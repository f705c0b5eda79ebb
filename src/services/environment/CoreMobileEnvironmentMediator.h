#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/events/EventDispatcher.h"
#include "services/environment/BaseEnvironmentMediator.h"

namespace wsp {

class Alert;
class DialogService;
class LocalNotificationService;
class ScheduleNotificationData;

// The mediator of the device's local notifications and native dialogs ("coreMobileMediator").
// The init command sets notifications up once, schedules the two reminders of its own (4 now, 8
// three calendar days later at the same local time) and checks once per run whether a newer
// version is published (reminder 9 a day later). Until then no notification is scheduled or
// cancelled. It is ready from that set-up on, which the notification controller asks before it
// remembers what it asked for.
//
// Versions compare part by part as numbers (1.3.0 is newer than 1.2.10); a version file that is
// empty, no dotted number, too long a number or unreachable gives no reminder and no retry.
//
// One dialog is current at a time. When the application goes to the background its view is closed
// without an answer, its listener removed first, and a fresh view comes on return until the player
// answers; the command's callbacks run once. Without native dialogs every command fails at once.
class CoreMobileEnvironmentMediator : public BaseEnvironmentMediator {
public:
    static constexpr std::string_view LOG_NAME = "CoreMobileEnvironmentMediator";
    static constexpr char NAME[] = "coreMobileMediator";
    static constexpr char CHANNEL_ID[] = "wispendale";
    static constexpr char CHANNEL_NAME[] = "Wispendale";
    static constexpr char TITLE[] = "Wispendale";
    static constexpr char VERSION_FILE[] = "version";
    static constexpr std::size_t VERSION_FILE_MAX_BYTES = 256;

    struct Services {
        LocalNotificationService* notifications = nullptr;
        DialogService* dialogs = nullptr;
        // Announces "deactivate" and "activate"; optional.
        EventDispatcher* application = nullptr;
        // GETs a text file: the answer's body, or none when it could not be had.
        std::function<void(const std::string& url, std::function<void(std::optional<std::string>)> done)> fetchText;
        // The text of a key in the current locale; none while there is no text lookup.
        std::function<std::optional<std::string>(const std::string& key)> text;
        // r in [0, 1).
        std::function<double()> random;
        // The device clock, ms since 1970.
        std::function<double()> nowMs;
        std::string platformVersion;
        std::string versionUrl;
    };

    CoreMobileEnvironmentMediator(IBaseController* parent, Services services);
    ~CoreMobileEnvironmentMediator() override;

    std::string name() const override { return NAME; }
    void registerCommands(EnvironmentCommandTable& table) override;
    void processCommand(const BaseEnvironmentCommand& command) override;
    void dispose() override;

    bool initialized() const { return _initialized; }
    // -1, 0 or 1 for two dotted version texts; none when either is no version.
    static std::optional<int> compareVersions(std::string_view a, std::string_view b);
    // The same local clock time `days` calendar days after `ms` (ms since 1970).
    static double addCalendarDays(double ms, int days);
    std::string_view logName() const { return LOG_NAME; }

private:
    struct Dialog {
        bool yesNo = false;
        std::string title, message;
        std::vector<std::string> options;
        std::function<void()> success, fail;
        bool answered = false;
    };

    void init();
    void checkAuthorisationStatus();
    void scheduleLocalNotification(const ScheduleNotificationData& data);
    void cancelMessageById(std::int32_t id);
    void checkVersion(const std::string& version);
    void versionLoaded(const std::string& answer);
    std::string randomText(const std::string& prefix, int count);
    void showDialog();
    void dialogClosed(int index);
    void closeViewWithoutAnswer();
    void stopListeningToApplication();

    Services _s;
    bool _initialized = false;
    bool _listeningToAuthorisation = false;
    std::string _platformVersion;
    std::shared_ptr<Dialog> _currentDialog;
    std::shared_ptr<Alert> _view;
    ListenerId _viewListener = 0;
    ListenerId _authorisationListener = 0;
    ListenerId _deactivateListener = 0;
    ListenerId _activateListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
