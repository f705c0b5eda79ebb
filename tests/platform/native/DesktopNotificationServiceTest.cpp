// Desktop reminders through fake programs that record their argument vectors: what runs for a
// reminder shown now, one scheduled later, one replaced, one cancelled and all cancelled, and
// that nothing runs without a session bus.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/native/DesktopNotificationService.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using Argvs = std::vector<std::vector<std::string>>;

// 2029-01-24 08:00:00 UTC.
constexpr double kNow = 1'863'936'000'000.0;

// Holds the fake programs and all that they and the service leave behind. The process id in the
// folder name keeps test processes running side by side apart. The functions handed out by
// config() capture this object and read its fields when called, so it must outlive the service,
// and a change to the environment takes effect even after the service is made.
struct Fakes {
    fs::path folder = fs::temp_directory_path() / ("wsp_fake_programs_" + std::to_string(::getpid()));
    fs::path record = folder / "argv";
    std::map<std::string, std::string> environment{{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"},
                                                   {"XDG_RUNTIME_DIR", "/run/user/1000"}};
    bool userManager = true;
    std::vector<std::string> logs;

    Fakes() {
        // The programs append to the record, so anything left by an earlier process with the same
        // id would otherwise be read as part of this test.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Each script writes its bare name and not the path it was started by. That is why
        // expected runs begin with "notify-send", although the service is given full paths.
        for (const char* name : {"notify-send", "systemd-run", "systemctl"}) {
            const fs::path p = folder / name;
            // Each argument NUL-terminated, one record per run, after its program's name.
            std::ofstream(p) << "#!/bin/sh\n{ printf '%s\\0' \"" << name << "\" \"$@\"; printf '\\n'; } >> \"" << record.string()
                             << "\"\n";
            ::chmod(p.c_str(), 0755);
        }
    }
    ~Fakes() { fs::remove_all(folder); }

    DesktopNotificationService::Config config() {
        DesktopNotificationService::Config c;
        c.notifySend = (folder / "notify-send").string();
        c.systemdRun = (folder / "systemd-run").string();
        c.systemctl = (folder / "systemctl").string();
        // Checks before indexing, because operator[] on the map would insert an empty entry for
        // each name asked about. An unset variable reads as an empty string.
        c.environment = [this](const std::string& name) { return environment.count(name) ? environment[name] : std::string(); };
        // A clock that stands still makes "due now" exact and lets the tests spell out calendar
        // times to the second.
        c.nowMs = [] { return kNow; };
        // This path is what tells the service that a user manager is there; clearing userManager
        // makes it vanish.
        c.exists = [this](const std::string& path) { return userManager && path == "/run/user/1000/systemd/private"; };
        c.log = [this](const std::string& line) { logs.push_back(line); };
        return c;
    }
    // Waits for every started program, then reads and forgets what they recorded.
    Argvs take(DesktopNotificationService& service) {
        // The programs run as separate processes, so the record is complete only when none is left
        // to reap. The deadline keeps a program that hangs from blocking the test forever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (service.launcher().reap() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ifstream in(record);
        std::stringstream all;
        all << in.rdbuf();
        in.close();
        // Deleted after reading so that the next call sees only newer runs; the scripts create the
        // file again when they append. If nothing ran there is no file, the text is empty and so
        // is the result.
        fs::remove(record);
        Argvs runs;
        std::vector<std::string> argv;
        std::string word;
        const std::string text = all.str();
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\0') {
                argv.push_back(word);
                word.clear();
            } else if (text[i] == '\n' && word.empty()) {
                // A line break ends a run only directly after a NUL, when no word has been
                // started. Inside an argument, as in "-n \"Come back\"\nsoon", it follows other
                // characters and stays part of the word. Arguments in these tests must therefore
                // not begin with a line break.
                runs.push_back(argv);
                argv.clear();
            } else {
                word += text[i];
            }
        }
        return runs;
    }
};

// The expected arguments of one systemctl call that stops the timer and the service of every id
// from first to last, both included. stop(4, 4) has the four leading words and two units; stop(1,
// 10) has twenty units.
std::vector<std::string> stop(int first, int last) {
    std::vector<std::string> argv{"systemctl", "--user", "stop", "--"};
    for (int id = first; id <= last; ++id) {
        argv.push_back("wispendale-notification-" + std::to_string(id) + ".timer");
        argv.push_back("wispendale-notification-" + std::to_string(id) + ".service");
    }
    return argv;
}

LocalNotification notification(std::int32_t id, double fire, std::string title, std::string body) {
    LocalNotification n;
    n.id = id;
    n.fireDateMs = fire;
    n.title = std::move(title);
    n.body = std::move(body);
    return n;
}

TEST(DesktopNotificationService, RunsTheExactProgramsForShowScheduleReplaceCancelAndCancelAll) {
    Fakes f;
    DesktopNotificationService service(f.config());
    service.setUp("wispendale", "Wispendale");
    EXPECT_EQ(service.authorisationStatus(), LocalNotificationService::Authorisation::Authorised);
    const std::string notify = (f.folder / "notify-send").string();

    // A reminder due now shows at once; a text with quotes, a line break or a leading "-" stays one argument.
    service.schedule(notification(4, kNow, "Wispendale", "-n \"Come back\"\nsoon"));
    // Even a reminder shown at once first stops the units of its id, which could still hold a
    // timer from an earlier call. Runs are compared in the order they were recorded, so the stop
    // must have written its line before notify-send does.
    EXPECT_EQ(f.take(service), (Argvs{stop(4, 4),
                                      {"notify-send", "--app-name=Wispendale", "--icon=dialog-information", "--", "Wispendale",
                                       "-n \"Come back\"\nsoon"}}));

    // Three days of 86,400,000 ms after kNow move the date from the 24th to the 27th at the same
    // hour. What follows the first "--" is the command the timer will run, and there the program
    // appears with its full path because it is an ordinary argument to systemd-run.
    const std::vector<std::string> timer{"systemd-run", "--user", "--collect", "--quiet", "--unit=wispendale-notification-8",
                                         "--on-calendar=2029-01-27 08:00:00 UTC", "--timer-property=AccuracySec=1s", "--", notify,
                                         "--app-name=Wispendale", "--icon=dialog-information", "--", "Wispendale", "Three days"};
    service.schedule(notification(8, kNow + 3 * 86'400'000.0, "Wispendale", "Three days"));
    EXPECT_EQ(f.take(service), (Argvs{stop(8, 8), timer}));

    // Scheduling the id again stops its timer first, so the later one is the one that stays.
    service.schedule(notification(8, kNow + 3 * 86'400'000.0, "Wispendale", "Three days"));
    EXPECT_EQ(f.take(service), (Argvs{stop(8, 8), timer}));

    service.cancel(3);
    // Id 3 was not scheduled in this test, yet the stop runs all the same: cancelling does not
    // depend on what this service remembers.
    EXPECT_EQ(f.take(service), (Argvs{stop(3, 3)}));
    service.cancelAll();
    // One call covers the whole range of ids from 1 to 10, not just the two that were used above.
    EXPECT_EQ(f.take(service), (Argvs{stop(1, 10)}));
}

TEST(DesktopNotificationService, WithoutASessionBusEverythingIsRefusedAndOnlyLogged) {
    Fakes f;
    // Removes the runtime folder along with the bus address, so neither way of finding a session
    // bus is left.
    f.environment.clear();
    DesktopNotificationService service(f.config());
    service.setUp("wispendale", "Wispendale");
    EXPECT_EQ(service.authorisationStatus(), LocalNotificationService::Authorisation::Refused);
    service.schedule(notification(4, kNow, "Wispendale", "now"));
    service.schedule(notification(8, kNow + 1000, "Wispendale", "later"));
    service.cancel(8);
    service.cancelAll();
    EXPECT_TRUE(f.take(service).empty());
    // One line for each of the five calls that do something, in call order; asking for the
    // authorisation status adds none.
    EXPECT_EQ(f.logs, (std::vector<std::string>{"set up without a session bus: reminders are refused",
                                                "no session bus: notification 4 refused", "no session bus: notification 8 refused",
                                                "notification 8 cancelled; nothing was scheduled",
                                                "every notification cancelled; nothing was scheduled"}));
}

TEST(DesktopNotificationService, ABusInTheRuntimeFolderCountsAndALaterReminderWithoutAUserManagerIsOnlyLogged) {
    Fakes f;
    f.environment.erase("DBUS_SESSION_BUS_ADDRESS");
    f.userManager = false;
    DesktopNotificationService::Config c = f.config();
    // Replaces the probe from config() with one that knows only the bus socket. The bus is then
    // found through XDG_RUNTIME_DIR, while the path that would reveal a user manager does not
    // exist.
    c.exists = [](const std::string& path) { return path == "/run/user/1000/bus"; };
    DesktopNotificationService service(c);
    EXPECT_EQ(service.authorisationStatus(), LocalNotificationService::Authorisation::Authorised);
    service.schedule(notification(8, kNow + 1000, "Wispendale", "later"));
    service.schedule(notification(4, kNow - 1000, "Wispendale", "past"));
    // A time already past is shown at once, like one due now. No stop comes before it, since
    // without a user manager systemctl is not run.
    EXPECT_EQ(f.take(service), (Argvs{{"notify-send", "--app-name=Wispendale", "--icon=dialog-information", "--", "Wispendale", "past"}}));
    EXPECT_EQ(f.logs.front(), "no user manager: notification 8 at 2029-01-24 08:00:01 UTC not scheduled");
}

// A program that is not there is a log line, never a child that runs something else; the run of
// several stops before it starts any.
TEST(DesktopNotificationService, AMissingProgramIsLoggedAndNothingStarts) {
    Fakes f;
    DesktopNotificationService::Config c = f.config();
    c.notifySend = (f.folder / "no-such-notify-send").string();
    DesktopNotificationService service(c);
    service.schedule(notification(4, kNow, "Wispendale", "now"));
    // The fake systemctl does exist, so an empty record shows that the missing notify-send was
    // noticed before the stop for id 4 was started.
    EXPECT_TRUE(f.take(service).empty());
    ASSERT_EQ(f.logs.size(), 2u);
    EXPECT_EQ(f.logs[1], "cannot start: no program " + c.notifySend);
    // A name that can be found comes back as an absolute path and an unknown one as an empty
    // string, which is how a missing program can be told before anything is started.
    EXPECT_EQ(ProgramLauncher::resolve("sh").front(), '/');
    EXPECT_EQ(ProgramLauncher::resolve("no-such-program-anywhere"), "");
}

} // namespace
} // namespace wsp
