// The core mobile mediator over scripted notifications, dialogs and version file: the set-up once,
// reminders 4 and 8, the version check with reminder 9, and dialogs across background switches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/DialogService.h"
#include "platform/native/ScriptedNotificationService.h"
#include "services/environment/CoreMobileEnvironmentMediator.h"
#include "services/environment/EnvironmentController.h"
#include "services/environment/commands/CoreMobileInitEnvCmd.h"
#include "services/environment/commands/CoreMobileScheduleLocalNotifEnvCmd.h"
#include "services/environment/commands/CoreMobileShowAlertEnvironmentCommand.h"
#include "services/environment/commands/ShowModalYesNoDialogEnvironmentCommand.h"

namespace wsp {
namespace {

// 2026-03-27 12:00 in Berlin, two days before the clocks go forward.
constexpr double kBeforeSummerTime = 1774609200000.0;
// In milliseconds, the unit of the fire dates it is added to.
constexpr double kHour = 3600.0 * 1000;

// Local time for the test's zone, put back afterwards.
class Zone {
public:
    // The old value is copied before setenv, since the pointer from getenv may no longer be valid
    // once the variable changes. tzset then makes the C library take up the new zone.
    explicit Zone(const char* zone) {
        const char* old = std::getenv("TZ");
        if (old != nullptr) _old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was not set before is removed again and not left empty, because an unset TZ
    // and an empty one can mean different zones.
    ~Zone() {
        if (_old) {
            ::setenv("TZ", _old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    // Empty means that TZ did not exist when the test began.
    std::optional<std::string> _old;
};

// Tests adjust the scripted parts first and then call make(), which builds the bridge. The
// services and callbacks point into the fixture, so it must not be moved afterwards, and the
// bridge is declared last to be destroyed first.
struct Fixture {
    // Declared first, so the zone is in force before anything else is built and is put back after
    // everything else is gone. The calendar-day arithmetic depends on it.
    Zone zone{"Europe/Berlin"};
    ScriptedNotificationService notifications;
    ScriptedDialogService dialogs;
    EventDispatcher application;
    std::vector<std::string> fetched;
    // Holds the callback of the latest fetch, so a test decides when the reply comes and what it
    // says. It is empty until something has been fetched, and calling it then would throw.
    std::function<void(std::optional<std::string>)> answer;
    // Read when services() runs, so a change after make() has no effect.
    std::string installed = "1.2.10";
    std::unique_ptr<EnvironmentController> bridge;

    CoreMobileEnvironmentMediator::Services services() {
        CoreMobileEnvironmentMediator::Services s;
        s.notifications = &notifications;
        s.dialogs = &dialogs;
        s.application = &application;
        s.fetchText = [this](const std::string& url, std::function<void(std::optional<std::string>)> done) {
            fetched.push_back(url);
            answer = std::move(done);
        };
        // The text contains its own key, which lets a test see from the notification body which
        // message was picked.
        s.text = [](const std::string& key) -> std::optional<std::string> { return "text of " + key; };
        // A fixed number in place of chance makes the choice among message variants repeatable, so
        // the tests can name the exact key.
        s.random = [] { return 0.75; };
        // The clock stands still, so fire dates can be compared exactly and without a tolerance.
        s.nowMs = [] { return kBeforeSummerTime; };
        s.platformVersion = installed;
        s.versionUrl = "http://127.0.0.1:1/versions/";
        return s;
    }
    void make() {
        CoreMobileEnvironmentMediator::Services s = services();
        bridge = std::make_unique<EnvironmentController>(
            nullptr,
            std::vector<EnvironmentMediatorClass>{{"wsp::CoreMobileEnvironmentMediator",
                                                   [s](IBaseController* parent) {
                                                       return std::unique_ptr<BaseEnvironmentMediator>(
                                                           std::make_unique<CoreMobileEnvironmentMediator>(parent, s));
                                                   }}},
            nullptr);
    }
    // Ids come in the order of scheduling, and an id scheduled twice would appear twice.
    std::vector<std::int32_t> scheduledIds() const {
        std::vector<std::int32_t> ids;
        for (const LocalNotification& n : notifications.scheduled) ids.push_back(n.id);
        return ids;
    }
};

TEST(CoreMobileMediator, InitSetsUpOnceAndSchedulesReminderFourNowAndEightThreeCalendarDaysLater) {
    Fixture f;
    f.make();
    // This reminder is sent too early on purpose. It must be dropped and not stored, since id 3 is
    // absent from the calls listed after the set-up.
    f.bridge->sendCommand(CoreMobileScheduleLocalNotifEnvCmd(ScheduleNotificationData(3, kBeforeSummerTime + kHour, "W", "x")));
    EXPECT_TRUE(f.notifications.calls.empty()) << "nothing before the set-up";
    EXPECT_FALSE(f.bridge->getMediator("coreMobileMediator")->isReady());

    f.bridge->sendCommand(CoreMobileInitEnvCmd());
    f.bridge->sendCommand(CoreMobileInitEnvCmd());
    EXPECT_TRUE(f.bridge->getMediator("coreMobileMediator")->isReady());
    // Each reminder is cancelled under its id before it is scheduled, so a pending one from an
    // earlier start is replaced and not doubled.
    EXPECT_EQ(f.notifications.calls, (std::vector<std::string>{"setUp wispendale Wispendale", "register", "cancel 4",
                                                                "schedule 4", "cancel 8", "schedule 8"}))
        << "a second init changes nothing and the early schedule is not replayed";
    ASSERT_EQ(f.notifications.scheduled.size(), 2u);
    const LocalNotification& now = f.notifications.scheduled[0];
    EXPECT_EQ(now.fireDateMs, kBeforeSummerTime);
    EXPECT_EQ(now.title, "Wispendale");
    EXPECT_EQ(now.body, "text of push_message_automated_7");
    // Three calendar days later at 12:00 again: across the change to summer time that is 71 hours.
    EXPECT_EQ(f.notifications.scheduled[1].fireDateMs, kBeforeSummerTime + 71 * kHour);
    // The single entry shows that the second init did not ask for the version again.
    EXPECT_EQ(f.fetched, std::vector<std::string>{"http://127.0.0.1:1/versions/version"});
}

TEST(CoreMobileMediator, ANotDeterminedPlayerIsAskedAndTheAnswerRunsTheCheckAgain) {
    Fixture f;
    // Set before make(), so the set-up already meets a player who has not decided yet.
    f.notifications.setStatus(LocalNotificationService::Authorisation::NotDetermined);
    f.make();
    f.bridge->sendCommand(CoreMobileInitEnvCmd());
    // Nothing is registered or scheduled while the question is open.
    EXPECT_EQ(f.notifications.calls, (std::vector<std::string>{"setUp wispendale Wispendale", "requestAuthorisation"}));
    // The change of status alone sets off the scheduling; no second init command is sent.
    f.notifications.setStatus(LocalNotificationService::Authorisation::Authorised);
    EXPECT_EQ(f.scheduledIds(), (std::vector<std::int32_t>{4, 8}));
}

// The published version against the installed one, part by part; anything that is not a
// version gives no reminder.
TEST(CoreMobileMediator, ReminderNineComesOnlyForANewerPublishedVersion) {
    struct Case {
        const char* installed;
        std::optional<std::string> published;
        bool reminder;
    };
    const Case cases[] = {
        {"1.2.10", "1.3.0", true},          {"1.3.0", "1.2.10", false},      {"1.2.10", "1.2.10\n", false},
        {"1.9.9", "2.0", true},             {"1.2.10", "1.2.10.1", true},    {"1.2.10", "", false},
        {"1.2.10", "version 2", false},     {"1.2.10", "2.x", false},        {"1.2.10", "1..3", false},
        {"1.2.10", "99999999999999999999999.0", false},                      {"1.2.10", std::nullopt, false},
        {"1.2.10", std::string(300, '9'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " / " + c.published.value_or("(unreachable)"));
        Fixture f;
        f.installed = c.installed;
        f.make();
        f.bridge->sendCommand(CoreMobileInitEnvCmd());
        // Calling an empty std::function throws, so the test first makes sure that the version was
        // asked for.
        ASSERT_TRUE(f.answer);
        f.answer(c.published);
        if (c.reminder) {
            // Reminder 9 comes after 4 and 8, because those are scheduled at the set-up while this
            // one has to wait for the reply.
            EXPECT_EQ(f.scheduledIds(), (std::vector<std::int32_t>{4, 8, 9}));
            EXPECT_EQ(f.notifications.calls.back(), "schedule 9");
            EXPECT_EQ(f.notifications.calls[f.notifications.calls.size() - 2], "cancel 9");
            // 24 hours later is noon on 28 March, still before the clocks change, so a calendar
            // day and a span of 24 hours give the same moment here.
            EXPECT_EQ(f.notifications.scheduled.back().fireDateMs, kBeforeSummerTime + 24 * kHour);
            EXPECT_EQ(f.notifications.scheduled.back().body, "text of push_message_update_available_1");
        } else {
            EXPECT_EQ(f.scheduledIds(), (std::vector<std::int32_t>{4, 8}));
        }
        // A failed or unreadable reply must not lead to another request.
        EXPECT_EQ(f.fetched.size(), 1u) << "no retry";
    }
}

TEST(CoreMobileMediator, DialogsAnswerOnceAndAnAlertNeverRunsAnEarlierDialogsCallbacks) {
    Fixture f;
    f.make();
    std::vector<std::string> ran;
    // Builds a fresh command on each call, so the two dialogs share the log but have separate
    // callbacks.
    auto yesNo = [&] {
        f.bridge->sendCommand(ShowModalYesNoDialogEnvironmentCommand("Delete?", "All of it", "Yes", "No", [&] { ran.push_back("yes"); },
                                                                     [&] { ran.push_back("no"); }));
    };
    yesNo();
    ASSERT_NE(f.dialogs.current(), nullptr);
    EXPECT_EQ(f.dialogs.current()->options, (std::vector<std::string>{"Yes", "No"}));
    // The player can't dismiss the question without choosing; one of the two buttons has to be
    // pressed.
    EXPECT_FALSE(f.dialogs.current()->cancelable);
    // The index follows the list of options: 0 is "Yes" and 1 is "No".
    f.dialogs.answer(0);
    yesNo();
    f.dialogs.answer(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"yes", "no"}));

    // The billing flow's alert has no callbacks: closing it runs nothing of the declined dialog.
    f.bridge->sendCommand(CoreMobileShowAlertEnvironmentCommand("No connection", "Try later", "No connection"));
    ASSERT_NE(f.dialogs.current(), nullptr);
    EXPECT_EQ(f.dialogs.current()->options, std::vector<std::string>{"No connection"});
    f.dialogs.answer(0);
    // The list is unchanged from before the alert. A callback left over from the second question
    // would have added another "no" here.
    EXPECT_EQ(ran, (std::vector<std::string>{"yes", "no"}));
    bool closed = false;
    // The counterpart to the alert above: when a closing callback is given, pressing the single
    // button runs it.
    f.bridge->sendCommand(CoreMobileShowAlertEnvironmentCommand("t", "m", "ok", [&] { closed = true; }));
    f.dialogs.answer(0);
    EXPECT_TRUE(closed);
}

TEST(CoreMobileMediator, AnUnansweredDialogIsClosedInTheBackgroundAndShownAfreshOnReturn) {
    Fixture f;
    f.make();
    int yes = 0, no = 0;
    f.bridge->sendCommand(ShowModalYesNoDialogEnvironmentCommand("Delete?", "All of it", "Yes", "No", [&] { ++yes; }, [&] { ++no; }));
    // Holding the first dialog keeps it alive after the service lets go of it, so isOpen() can
    // still be asked. It also keeps its address from being reused, which makes the comparison with
    // the second dialog meaningful.
    const std::shared_ptr<Alert> first = f.dialogs.current();
    ASSERT_NE(first, nullptr);
    f.application.dispatchEventWith("deactivate");
    EXPECT_FALSE(first->isOpen()) << "the view goes with the focus";
    EXPECT_EQ(f.dialogs.current(), nullptr);
    EXPECT_EQ(yes + no, 0) << "closing it there is no answer";
    f.application.dispatchEventWith("activate");
    // The dialog comes back as a new object with the same content, not as the old one opened
    // again.
    const std::shared_ptr<Alert> second = f.dialogs.current();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->title, "Delete?");
    EXPECT_EQ(f.dialogs.shownCount(), 2u);
    // A second round trip shows that the pending question survives more than one switch; the
    // answer below goes to the third showing.
    f.application.dispatchEventWith("deactivate");
    f.application.dispatchEventWith("activate");
    f.dialogs.answer(0);
    // Three showings of one question still lead to one answer.
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    // Once answered, later switches show nothing.
    f.application.dispatchEventWith("deactivate");
    f.application.dispatchEventWith("activate");
    EXPECT_EQ(f.dialogs.current(), nullptr);
    // One first showing and two returns make three; the switch after the answer adds none.
    EXPECT_EQ(f.dialogs.shownCount(), 3u);
}

TEST(CoreMobileMediator, WithoutNativeDialogsEveryCommandFailsAtOnceAndNothingIsSetUp) {
    Fixture f;
    // Has to come before make(), so that the mediator is built without dialog support.
    f.dialogs.setSupported(false);
    f.make();
    int failed = 0;
    f.bridge->sendCommand(CoreMobileInitEnvCmd());
    // The empty argument is the closing callback and the last one is for failure. The failure
    // callback runs during the command, so the counter can be read directly afterwards.
    f.bridge->sendCommand(CoreMobileShowAlertEnvironmentCommand("t", "m", "ok", {}, [&] { ++failed; }));
    f.bridge->sendCommand(ShowModalYesNoDialogEnvironmentCommand("t", "m", "y", "n", {}, [&] { ++failed; }));
    EXPECT_EQ(failed, 2);
    // Missing dialogs block the notifications too: the init command above did not even set up the
    // channel.
    EXPECT_TRUE(f.notifications.calls.empty());
    EXPECT_EQ(f.dialogs.shownCount(), 0u);
}

TEST(CoreMobileMediator, AScheduleDataWithoutTextOrWithARepeatIntervalIsHandedOverAsSuch) {
    // With an empty text the message falls back to a line that names the id, so a notification
    // without a text can still be traced.
    ScheduleNotificationData blank(6, 1000, "Wispendale", "");
    EXPECT_EQ(blank.message(), "Unknown  for 6");
    EXPECT_EQ(blank.toString(), "[ScheduleNotificationData id=6, fireTime=1000, title=Wispendale]");
    Fixture f;
    f.make();
    f.bridge->sendCommand(CoreMobileInitEnvCmd());
    ScheduleNotificationData repeating(1, 5000, "Wispendale", "again");
    // Set after construction, since the repeat interval is not among the constructor arguments
    // used here.
    repeating.repeatInterval = 60;
    f.bridge->sendCommand(CoreMobileScheduleLocalNotifEnvCmd(repeating));
    // The set-up has already scheduled reminders 4 and 8, so the one from this command is the last
    // in the list.
    const LocalNotification& n = f.notifications.scheduled.back();
    EXPECT_EQ(n.repeatInterval, 60);
    // A repeat interval takes the place of the fire date: the 5000 given in the data is not handed
    // over.
    EXPECT_FALSE(n.fireDateMs.has_value());
}

} // namespace
} // namespace wsp
