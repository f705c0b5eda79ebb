#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include "core/Logger.h"

#include "data/server/DesktopServerController.h"
#include "data/support/SteppedClock.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/testsupport/Drain.h"
#include "platform/testsupport/LocalHttpServer.h"

namespace wsp {
namespace {

constexpr double FRAME = 1.0 / 60;

Value profile(int n) { return Value::object({{"n", Value(n)}, {"lives", Value::object({{"value", Value(5)}})}}); }

class Store : public ::testing::Test {
protected:
    test::SteppedClock clock;
    MainThreadQueue queue;
    Scheduler scheduler;
    testing::TempFolder root;
    std::filesystem::path storage = root / "storage";
    test::RecordingAnalytics analytics;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<testing::LocalHttpServer> server;

    DesktopServerController::Services services() {
        return {clock, queue, scheduler, storage, http.get(), nullptr, &analytics, nullptr, {}, {}, "user-7", "linux"};
    }
    void withServer() {
        http = std::make_unique<HttpClient>(queue);
        server = std::make_unique<testing::LocalHttpServer>();
    }

    // One display frame, then waits for the disk write it may have started.
    void frame(DesktopServerController& store) {
        queue.drain();
        scheduler.advanceTime(FRAME);
        ASSERT_TRUE(testing::drainUntil(queue, [&] { return !store.writeInFlight(); }));
    }

    struct Write {
        std::string file;
        Value content;
    };
    // Runs frames until the store is idle and lists each completed write with what the file held.
    std::vector<Write> runUntilIdle(DesktopServerController& store, int maxFrames = 400) {
        std::vector<Write> writes;
        std::string process = store.process();
        for (int i = 0; i < maxFrames && store.process() != DesktopServerController::NO_PROCESS; ++i) {
            frame(store);
            if (store.process() != process) {
                const bool wroteMain = process == DesktopServerController::PROCESS_SAVE_MAIN ||
                                       process == DesktopServerController::PROCESS_SAVE_MAIN_AFTER_ERROR;
                const bool failed = store.process() == DesktopServerController::PROCESS_SAVE_MAIN_AFTER_ERROR ||
                                    store.process() == DesktopServerController::PROCESS_SAVE_BACKUP_AFTER_ERROR;
                if (!failed) {
                    const std::string name = wroteMain ? "state" : "state_backup";
                    writes.push_back({name, Value::parseJson(Files::readText(storage / name))});
                }
                process = store.process();
            }
        }
        return writes;
    }
};

TEST_F(Store, RequestsMeanwhileAreMergedIntoOneMorePairWithTheLatestState) {
    struct Case {
        const char* name;
        int requestsAtOnce;
        int requestsDuringMain;
        int expectedWrites;
    };
    const Case cases[] = {
        {"one request: one pair", 1, 0, 2},
        {"two requests in one frame: two pairs, both with the second state", 2, 0, 4},
        {"three requests while state is written: one more pair", 1, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(storage);
        DesktopServerController store(services());
        int n = 0;
        for (int i = 0; i < c.requestsAtOnce; ++i) store.savePlayerInfo(profile(++n), {});
        EXPECT_FALSE(Files::exists(storage / "state")) << "nothing is written in the requesting frame";
        if (c.requestsDuringMain > 0) {
            queue.drain();
            scheduler.advanceTime(FRAME); // the write of "state" is under way
            for (int i = 0; i < c.requestsDuringMain; ++i) store.savePlayerInfo(profile(++n), {});
        }
        const std::vector<Write> writes = runUntilIdle(store);
        ASSERT_EQ(static_cast<int>(writes.size()), c.expectedWrites);
        for (std::size_t i = 0; i < writes.size(); ++i) {
            EXPECT_EQ(writes[i].file, i % 2 == 0 ? "state" : "state_backup");
        }
        // Every pair after the first carries the latest request only.
        for (std::size_t i = (c.requestsDuringMain > 0 ? 2 : 0); i < writes.size(); ++i) {
            EXPECT_EQ(writes[i].content["n"].asNumber(), n) << "write " << i;
        }
    }
}

TEST_F(Store, AFailingWriteIsRetriedWithAGrowingPauseAndReportedOncePerStreak) {
    std::vector<std::string> lines;
    Logger logger({[&](const std::string&, const std::string& line) { lines.push_back(line); }, {}, {}});
    logger.init("", true);
    Logger* previous = Logger::setCurrent(&logger);
    auto attempts = [&] {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("save error") != std::string::npos; });
    };

    DesktopServerController store(services());
    std::vector<std::string> told;
    store.setSaveFailed([&](const std::string& reason, const std::string&) { told.push_back(reason); });
    // A folder in place of a state file makes its writes fail, whoever runs the test.
    std::filesystem::create_directories(storage / "state" / "blocker");
    store.savePlayerInfo(profile(1), {});
    // The pauses double from a second up to half a minute of the frame clock: a full disk is
    // not tried 60 times a second.
    std::vector<int> tries;
    for (int f = 1; f <= 95 * 60; ++f) {
        const auto before = attempts();
        frame(store);
        if (attempts() != before) tries.push_back(f);
        EXPECT_FALSE(Files::exists(storage / "state_backup")) << "backup before state succeeded";
    }
    ASSERT_EQ(tries.size(), 8u);
    const int pauses[] = {60, 120, 240, 480, 960, 1800, 1800};
    for (std::size_t i = 1; i < tries.size(); ++i) {
        EXPECT_NEAR(tries[i] - tries[i - 1], pauses[i - 1], 1) << "pause before try " << i + 1;
    }
    EXPECT_EQ(told, std::vector<std::string>{"io"}) << "the player is told once per run of failures";
    ASSERT_EQ(analytics.errors.size(), 1u);
    EXPECT_EQ(analytics.errors[0].first, DesktopServerController::IO_ERROR_EVENT);

    std::filesystem::remove_all(storage / "state");
    std::vector<Write> writes = runUntilIdle(store, 31 * 60);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].content["n"].asNumber(), 1);

    // A new streak, on the backup this time, is reported once more.
    std::filesystem::remove(storage / "state_backup");
    std::filesystem::create_directories(storage / "state_backup" / "blocker");
    store.savePlayerInfo(profile(2), {});
    for (int f = 0; f < 20; ++f) frame(store);
    EXPECT_EQ(analytics.errors.size(), 2u);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(Value::parseJson(Files::readText(storage / "state"))["n"].asNumber(), 2);
    EXPECT_EQ(store.process(), DesktopServerController::PROCESS_SAVE_BACKUP_AFTER_ERROR);
    // A backup that keeps failing does not hold back "state": the next profiles still get there,
    // and the streak is still reported only once.
    for (int n = 3; n <= 4; ++n) {
        store.savePlayerInfo(profile(n), {});
        for (int f = 0; f < 3; ++f) frame(store);
        EXPECT_EQ(Value::parseJson(Files::readText(storage / "state"))["n"].asNumber(), n);
    }
    EXPECT_EQ(analytics.errors.size(), 2u);
    std::filesystem::remove_all(storage / "state_backup");
    writes = runUntilIdle(store, 31 * 60);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().file, "state_backup");
    EXPECT_EQ(writes.back().content["n"].asNumber(), 4);
    Logger::setCurrent(previous);
}

// The window closed (or a SIGTERM came) in the frame that asked for a save: the end of the run
// writes it instead of dropping it, and says whether the disk took it.
TEST_F(Store, TheEndOfTheRunWritesTheSaveStillWaiting) {
    {
        DesktopServerController store(services());
        store.savePlayerInfo(profile(5), {});
    }
    for (const char* file : {"state", "state_backup"}) {
        ASSERT_TRUE(Files::exists(storage / file)) << file;
        EXPECT_EQ(Value::parseJson(Files::readText(storage / file))["n"].asNumber(), 5) << file;
    }

    DesktopServerController store(services());
    EXPECT_FALSE(store.finishSaves().needed) << "nothing waits";
    DesktopServerController failing(services());
    std::filesystem::remove(storage / "state");
    std::filesystem::create_directories(storage / "state" / "blocker");
    failing.savePlayerInfo(profile(6), {});
    frame(failing);
    const DesktopServerController::Finish finish = failing.finishSaves();
    EXPECT_TRUE(finish.needed);
    EXPECT_FALSE(finish.saved);
    EXPECT_EQ(finish.reason, "io");
    EXPECT_NE(finish.text.find((storage / "state").string()), std::string::npos) << finish.text;
    EXPECT_EQ(Value::parseJson(Files::readText(storage / "state_backup"))["n"].asNumber(), 5)
        << "a failed write leaves the old profile whole";
    // A save made after the end, by a window that closes last, is written at once.
    std::filesystem::remove_all(storage / "state");
    failing.savePlayerInfo(profile(7), {});
    EXPECT_EQ(Value::parseJson(Files::readText(storage / "state"))["n"].asNumber(), 7);
}

// Once the state is deleted under a running game, nothing may write the old profile back: not the
// save waiting for its frame, not a later one, not the end of the run.
TEST_F(Store, BlockedSavesWriteNothingAnyMore) {
    {
        DesktopServerController store(services());
        store.savePlayerInfo(profile(1), {});
        store.blockSaves();
        for (int i = 0; i < 5; ++i) frame(store);
        store.savePlayerInfo(profile(2), {});
        for (int i = 0; i < 5; ++i) frame(store);
        EXPECT_FALSE(store.finishSaves().needed);
    }
    EXPECT_FALSE(Files::exists(storage / "state"));
    EXPECT_FALSE(Files::exists(storage / "state_backup"));
}

TEST_F(Store, TemporaryFilesOfKilledWritesAreRemovedAtStart) {
    std::filesystem::create_directories(storage);
    const std::string ours = std::to_string(::getpid()) + "_1";
    for (const std::string& name : std::vector<std::string>{".state.part777_1", ".state.part123456", ".state_backup.tmp888_3",
                                    ".WPDConfig.json.tmp999_0", ".state.tmp" + ours, "state", ".other.part1_1"}) {
        std::ofstream(storage / name) << "x";
    }
    auto left = [&] {
        std::vector<std::string> names;
        for (const auto& path : Files::list(storage)) names.push_back(path.filename().string());
        return names;
    };
    const std::vector<std::string> before = left();
    DesktopServerController store(services());
    // Without the profile's lock they may be a live game's: the store alone touches nothing.
    EXPECT_EQ(left(), before);
    store.removeStaleTemporaries();
    // A write of this process and files of other names are not touched.
    EXPECT_EQ(left(), (std::vector<std::string>{".other.part1_1", ".state.tmp" + ours, "state"}));
}

TEST_F(Store, LoadWaitsForAReadableStateAndHandsItOver) {
    DesktopServerController store(services());
    std::vector<Value> loaded;
    store.loadPlayerInfo([&](const Value::Array& states) { loaded.assign(states.begin(), states.end()); });
    for (int f = 0; f < 3; ++f) scheduler.advanceTime(FRAME);
    EXPECT_TRUE(loaded.empty());
    std::filesystem::create_directories(storage);
    std::ofstream(storage / "state") << "{\"n\":";
    for (int f = 0; f < 3; ++f) scheduler.advanceTime(FRAME);
    EXPECT_TRUE(loaded.empty()) << "a broken state is not handed over";
    std::ofstream(storage / "state") << "{\"n\":4}";
    scheduler.advanceTime(FRAME);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]["n"].asNumber(), 4);
}

// A backup that is a device or a pipe is no profile: it is not read (not streamed for ever, not
// waited on), and the state goes alone.
TEST_F(Store, ABackupThatIsNoFileIsLeftUnread) {
    std::filesystem::create_directories(storage);
    std::ofstream(storage / "state") << "{\"n\":4}";
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a device");
        std::filesystem::remove(storage / "state_backup");
        if (pipe) {
            ASSERT_EQ(::mkfifo((storage / "state_backup").c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink("/dev/zero", storage / "state_backup");
        }
        DesktopServerController store(services());
        std::vector<Value> loaded;
        store.loadPlayerInfo([&](const Value::Array& states) { loaded.assign(states.begin(), states.end()); });
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0]["n"].asNumber(), 4);
    }
}

TEST_F(Store, TheClockCarriesTheDeviceTimeOfTheStartForward) {
    std::filesystem::create_directories(root / "config");
    KeyValueStore config(root / "config", "WPDConfig");
    config.set("server_time_offset", Value(3'600'000));
    auto s = services();
    s.config = &config;
    DesktopServerController store(s);
    const double start = clock.device;
    clock.pass(90'000);
    clock.device -= 86'400'000; // the player winds the device clock back a day
    EXPECT_EQ(store.serverTime(), start + 90'000);
    EXPECT_EQ(store.realServerTime(), start + 90'000 + 3'600'000);
    EXPECT_FALSE(store.hasConnection());
}

TEST_F(Store, OnlyAPositiveServerAnswerMovesTheRealTime) {
    struct Case {
        std::string body;
        bool used;
    };
    const Case cases[] = {{"1800000000000", true}, {"0", false}, {"", false}, {"soon", false}, {"-5", false}};
    withServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server->answer("/time", {200, c.body});
        auto s = services();
        s.serverForCheckTimeUrl = server->url("/time");
        DesktopServerController store(s);
        const std::size_t before = server->requests().size();
        ASSERT_TRUE(testing::drainUntil(queue, [&] { return server->requests().size() > before; }));
        // The answer is read on a later poll; give the client a few.
        testing::drainUntil(queue, [] { return false; }, std::chrono::milliseconds(150));
        clock.pass(1000);
        if (c.used) {
            EXPECT_EQ(store.realServerTime(), 1800000000000.0 + 1000);
        } else {
            EXPECT_EQ(store.realServerTime(), store.serverTime());
        }
    }
}

TEST_F(Store, AServerAnswerAfterTheTimeOutIsNotUsed) {
    withServer();
    server->answer("/time", {200, "1800000000000", 300});
    auto s = services();
    s.serverForCheckTimeUrl = server->url("/time");
    DesktopServerController store(s);
    queue.drain();
    scheduler.advanceTime(DesktopServerController::SERVER_TIME_LOAD_TIMEOUT_DELAY + 0.1);
    testing::drainUntil(queue, [] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(store.realServerTime(), store.serverTime());
}

class Removal : public Store {
protected:
    int successes = 0, failures = 0;
    void SetUp() override {
        withServer();
        std::filesystem::create_directories(storage / "soft_update");
        std::ofstream(storage / "state") << "{\"n\":1}";
        std::ofstream(storage / "soft_update" / "state") << "{}";
    }
    DesktopServerController::Services removalServices(const std::string& path) {
        auto s = services();
        s.gdprRemoveDataServerURL = server->url(path);
        return s;
    }
    void drop(DesktopServerController& store) {
        store.dropPlayerInfo([this] { ++successes; }, [this] { ++failures; });
        ASSERT_TRUE(testing::drainUntil(queue, [&] { return successes + failures > 0; }));
    }
};

TEST_F(Removal, WipesLocalDataOnlyAfterTheServerAccepted) {
    server->answer("/request/", {200, "ok"});
    DesktopServerController store(removalServices("/request/"));
    drop(store);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(Files::exists(storage));
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "user_id=user-7&platform=linux&data=");

    // Nothing is saved or loaded any more, so the wiped storage stays empty.
    store.savePlayerInfo(profile(2), {});
    bool loaded = false;
    store.loadPlayerInfo([&](const Value::Array&) { loaded = true; });
    for (int f = 0; f < 5; ++f) frame(store);
    EXPECT_FALSE(Files::exists(storage));
    EXPECT_FALSE(loaded);
}

// The local store lives in the storage folder: what the run sets after the wipe, and its write at
// the end, must not make the folder again.
TEST_F(Removal, TheWipedFolderStaysGoneAfterTheStoresLastWrite) {
    server->answer("/request/", {200, "ok"});
    {
        KeyValueStore config(storage, "WPDConfig");
        config.set("uid", "5526390041718422");
        config.flush();
        config.waitForWrites();
        auto s = removalServices("/request/");
        s.config = &config;
        DesktopServerController store(s);
        drop(store);
        ASSERT_EQ(successes, 1);
        EXPECT_TRUE(config.data().empty());
        config.set("session", "later");
        config.flush();
        config.waitForWrites();
        store.finishSaves();
    }
    EXPECT_FALSE(Files::exists(storage));
}

// The profile folder may be one the player shares (a home folder given as the storage folder):
// the wipe deletes the game's own files and folders by name, nothing else, keeps the lock until
// the run ends and tells the truth about it, however the folder was named.
TEST_F(Removal, TheWipeDeletesOnlyTheGamesOwnFilesOfASharedFolder) {
    namespace fs = std::filesystem;
    const std::vector<std::string> own = {"state", "state_backup", "state_split", "WPDConfig.json",
                                          "WPDConfig.json.broken", "statistics.db", "statistics.db-journal",
                                          "statistics.db-wal", "app_events.jsonl", "house_advert.mp4",
                                          ".state.tmp123_4", ".state_backup.part99_0", "state.broken-20260101-101010"};
    const std::vector<std::string> ownFolders = {"soft_update", "expansion", "expansion_zips", "softupdate_zips"};
    const std::vector<std::string> foreign = {".bashrc", ".ssh/id_rsa", "Documents/letter.txt", "state.txt",
                                              ".state.tmp", "notes"};
    struct Case {
        const char* name;
        // Makes the shared folder under `home` and gives the storage folder as the player named it.
        std::function<fs::path(const fs::path& home)> named;
    };
    auto resolved = [](const fs::path& given) {
        auto env = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
        return Folders::fromEnvironment(env, {}, given).storage();
    };
    const Case cases[] = {
        {"the folder itself", [](const fs::path& home) { return home; }},
        {"a path through a subfolder and back", [&](const fs::path& home) { return resolved(home / "Documents" / ".."); }},
        {"a symbolic link to the folder, resolved at start",
         [&](const fs::path& home) {
             fs::create_directory_symlink(home, home.parent_path() / "link");
             return resolved(home.parent_path() / "link");
         }},
        {"a symbolic link to the folder as it stands", [&](const fs::path& home) {
             fs::create_directory_symlink(home, home.parent_path() / "link");
             return home.parent_path() / "link";
         }},
    };
    server->answer("/request/", {200, "ok"});
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        successes = failures = 0;
        const fs::path home = root / ("round" + std::to_string(round)) / "home";
        ++round;
        fs::create_directories(home / ".ssh");
        fs::create_directories(home / "Documents");
        for (const std::string& name : own) std::ofstream(home / name) << "x";
        for (const std::string& name : ownFolders) {
            fs::create_directories(home / name / "sub");
            std::ofstream(home / name / "sub" / "file") << "x";
        }
        for (const std::string& name : foreign) std::ofstream(home / name) << "keep";
        std::ofstream(home / ".wispendale.lock");
        // A folder of the game's that links outside: the link goes, never what it points to.
        fs::remove_all(home / "expansion");
        fs::create_directory_symlink(home / "Documents", home / "expansion");

        auto s = removalServices("/request/");
        s.storage = c.named(home);
        DesktopServerController store(s);
        drop(store);
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(failures, 0);
        EXPECT_TRUE(store.wiped());
        EXPECT_TRUE(store.removalLeft().empty());
        for (const std::string& name : own) EXPECT_FALSE(fs::exists(fs::symlink_status(home / name))) << name;
        for (const std::string& name : ownFolders) EXPECT_FALSE(fs::exists(fs::symlink_status(home / name))) << name;
        for (const std::string& name : foreign) EXPECT_EQ(Files::readText(home / name), "keep") << name;
        EXPECT_TRUE(fs::exists(home / ".wispendale.lock")) << "the lock stays until the run ends";
    }
}

TEST_F(Removal, ARefusalOrSilenceKeepsTheDataAndLiftsTheBlock) {
    struct Case {
        const char* name;
        testing::LocalHttpServer::Answer answer;
        bool waitForTimeOut;
    };
    const Case cases[] = {
        {"server error", {500, "no"}, false},
        {"not found", {404, ""}, false},
        {"no answer within the time-out", {200, "", 0, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        successes = failures = 0;
        server->answer("/request/", c.answer);
        DesktopServerController store(removalServices("/request/"));
        store.dropPlayerInfo([this] { ++successes; }, [this] { ++failures; });
        if (c.waitForTimeOut) {
            testing::drainUntil(queue, [] { return false; }, std::chrono::milliseconds(100));
            scheduler.advanceTime(DesktopServerController::REMOVAL_TIMEOUT_DELAY + 0.1);
        }
        ASSERT_TRUE(testing::drainUntil(queue, [&] { return successes + failures > 0; }));
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(successes, 0);
        EXPECT_FALSE(store.blocked());
        EXPECT_EQ(Files::readText(storage / "state"), "{\"n\":1}");
        store.savePlayerInfo(profile(3), {});
        EXPECT_EQ(runUntilIdle(store).size(), 2u) << "saving works again";
        std::ofstream(storage / "state") << "{\"n\":1}";
    }
}

TEST_F(Removal, TheWipeWaitsForTheForeground) {
    server->answer("/request/", {204, ""});
    ActivityGate gate(false);
    auto s = removalServices("/request/");
    s.foreground = &gate;
    DesktopServerController store(s);
    store.dropPlayerInfo([this] { ++successes; }, [this] { ++failures; });
    ASSERT_TRUE(testing::drainUntil(queue, [&] { return gate.pendingCount() > 0; }));
    EXPECT_TRUE(Files::exists(storage / "state"));
    gate.setActive(true);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(Files::exists(storage));
}

} // namespace
} // namespace wsp

namespace wsp {
namespace {

// A save's callback runs once "state" holds that profile or a later one: not in the requesting
// frame, not for a write that began before the request, after a failed write only when a retry
// succeeds, and never for a refused save.
TEST_F(Store, ASavesCallbackRunsOnceStateHoldsItsProfile) {
    DesktopServerController store(services());
    std::vector<double> savedAt; // the "n" that "state" held when each callback ran
    auto note = [&] { savedAt.push_back(Value::parseJson(Files::readText(storage / "state"))["n"].asNumber()); };

    store.savePlayerInfo(profile(1), note);
    EXPECT_TRUE(savedAt.empty()) << "nothing is on disk in the requesting frame";
    queue.drain();
    scheduler.advanceTime(FRAME); // the write of "state" with 1 is under way
    store.savePlayerInfo(profile(2), note);
    runUntilIdle(store);
    EXPECT_EQ(savedAt, (std::vector<double>{1, 2})) << "the second waited for the write that carried it";

    // A failing "state" keeps the callback until a retry gets through.
    savedAt.clear();
    std::filesystem::remove(storage / "state");
    std::filesystem::create_directories(storage / "state" / "blocker");
    store.savePlayerInfo(profile(3), note);
    for (int f = 0; f < 200; ++f) frame(store);
    EXPECT_TRUE(savedAt.empty());
    std::filesystem::remove_all(storage / "state");
    runUntilIdle(store, 4000);
    EXPECT_EQ(savedAt, (std::vector<double>{3}));
}

} // namespace
} // namespace wsp
