#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Value.h"
#include "platform/files/Files.h"
#include "platform/files/ProfileLock.h"
#include "platform/render/PngIO.h"
#include "platform/testsupport/LocalHttpServer.h"

#if defined(WISPENDALE_LAUNCHER) && defined(WISPENDALE_ASSET_DIR)

namespace wsp {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// One headless run of the launcher over the generated pack, in a fresh storage folder.
struct LauncherRun {
    Strings lines;
    int status = -1;
    PixelImage shot;
};

// How the launcher is started: which of the test's folders it is given, what goes before it on
// the command line (environment settings), headless or not.
struct LaunchSetup {
    bool data = true;
    bool storage = true;
    bool headless = true;
    std::string prefix;
};

// LeakSanitizer's own stop-the-world tracer now and then crashes at exit while the driver's
// render threads are up ("Tracer caught signal 11"); the game has done its work by then and
// nothing is reported about it. Only that signature, never a leak report, earns a second run.
bool leakTracerCrashed(const Strings& lines) {
    const auto has = [&](std::string_view text, bool atStart) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return atStart ? l.rfind(text, 0) == 0 : l.find(text) != std::string::npos;
        });
    };
    return has("Tracer caught signal", true) && has("LeakSanitizer has encountered a fatal error", false);
}

// keptStorage: a profile folder of the test's own, kept after the run; empty: a fresh one.
LauncherRun launch(const std::string& name, const Strings& args, const LaunchSetup& setup = {},
                   const fs::path& keptStorage = {}) {
    const fs::path dir = fs::temp_directory_path() / ("wsp_launcher_" + name + "_" + std::to_string(::getpid()));
    const fs::path before = dir.string() + "_before";
    fs::remove_all(before);
    if (!keptStorage.empty() && fs::exists(keptStorage)) fs::copy(keptStorage, before, fs::copy_options::recursive);
    LauncherRun run;
    for (int attempt = 0; attempt < 2; ++attempt) {
        fs::remove_all(dir);
        fs::create_directories(dir / "storage");
        if (attempt > 0 && !keptStorage.empty()) {
            // The second run starts from the profile the first one was given.
            fs::remove_all(keptStorage);
            if (fs::exists(before)) fs::copy(before, keptStorage, fs::copy_options::recursive);
        }
        const fs::path shot = dir / "shot.png";
        std::string command = setup.prefix + " '" + WISPENDALE_LAUNCHER + "'";
        if (setup.headless) command += " --headless";
        if (setup.data) command += std::string(" --data '") + WISPENDALE_ASSET_DIR + "'";
        if (setup.storage) {
            command += " --storage '" + (keptStorage.empty() ? dir / "storage" : keptStorage).string() + "'";
        }
        command += " --screenshot '" + shot.string() + "'";
        for (const std::string& a : args) command += " " + a;
        command += " 2>&1";
        run = LauncherRun{};
        FILE* out = ::popen(command.c_str(), "r");
        if (out == nullptr) break;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            run.lines.push_back(line);
        }
        const int status = ::pclose(out);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.shot = loadPng(shot.string());
        if (!leakTracerCrashed(run.lines)) break;
        std::fprintf(stderr, "launcher run %s: LeakSanitizer's tracer crashed at exit; running it again\n", name.c_str());
    }
    fs::create_directories(WISPENDALE_RENDER_OUT);
    if (run.shot.width > 0) savePng(run.shot, std::string(WISPENDALE_RENDER_OUT) + "/launcher_" + name + ".png");
    fs::remove_all(dir);
    fs::remove_all(before);
    return run;
}

std::ptrdiff_t find(const Strings& lines, const std::string& prefix) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// The first "analytics: TYPE {json}" line of that type whose record holds every given field.
std::ptrdiff_t findRecord(const Strings& lines, const std::string& type, const Value& fields) {
    const std::string prefix = "analytics: " + type + " ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) != 0) continue;
        Value record;
        try {
            record = Value::parseJson(lines[i].substr(prefix.size()));
        } catch (const std::exception&) {
            continue;
        }
        bool all = true;
        for (const auto& [name, value] : fields.asObject()) all = all && record[name] == value;
        if (all) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// The rows waiting in an analytics queue file; -1 when it cannot be read.
int queuedRows(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM queue", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        n = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

bool mentions(const Strings& lines, const std::string& part) {
    for (const std::string& l : lines) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

// A scratch folder for one test, removed at its end.
struct Scratch {
    explicit Scratch(const std::string& name)
        : path(fs::temp_directory_path() / ("wsp_launcher_scratch_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch() { fs::remove_all(path); }
    fs::path path;
};

std::string joined(const Strings& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

int differingPixels(const PixelImage& a, const PixelImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (d > 24) ++n;
    }
    return n;
}

// While the dialog waits, the launch image chosen for the screen fills it and nothing is sent;
// once the headless fake accepts, the loading screen comes up over the same picture.
TEST(Launcher, ShowsTheLaunchImageAsksForConsentThenShowsTheLoadingScreen) {
    const LauncherRun waiting = launch("waiting", {"--size", "720x1280", "--frames", "20", "--consent", "wait"});
    ASSERT_EQ(waiting.status, 0) << joined(waiting.lines);
    EXPECT_NE(find(waiting.lines, "launch image: 800.png"), -1) << joined(waiting.lines);
    EXPECT_NE(find(waiting.lines, "consent dialog: We respect your personal data [Learn more | Accept and play]"), -1)
        << joined(waiting.lines);
    // Before the answer only the consent dialog's own record is queued (and none is posted).
    const auto shown = findRecord(waiting.lines, "extra", Value::object({{"event_type", "gdpr"}, {"str1", "gdpr_show"}}));
    EXPECT_NE(shown, -1) << joined(waiting.lines);
    std::ptrdiff_t records = 0;
    for (const std::string& l : waiting.lines) records += l.rfind("analytics:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(records, 1) << "nothing but the consent record before consent: " << joined(waiting.lines);
    EXPECT_EQ(find(waiting.lines, "loading screen:"), -1);
    ASSERT_EQ(waiting.shot.width, 720);
    // The picture covers the window: its centre is the launch image's centre.
    const PixelImage image = loadPng(std::string(WISPENDALE_ASSET_DIR) + "/800.png");
    ASSERT_GT(image.width, 0);
    auto px = [](const PixelImage& p, int x, int y) {
        return &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4];
    };
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(px(waiting.shot, 360, 640)[c], px(image, image.width / 2, image.height / 2)[c], 24) << c;
    }

    const LauncherRun accepted = launch("accepted", {"--size", "720x1280", "--frames", "40", "--consent", "accept"});
    ASSERT_EQ(accepted.status, 0) << joined(accepted.lines);
    const auto answer = find(accepted.lines, "consent answer: 1");
    const auto firstRecord = findRecord(accepted.lines, "install", Value::object());
    const auto loading = find(accepted.lines, "loading screen:");
    ASSERT_NE(answer, -1) << joined(accepted.lines);
    ASSERT_NE(loading, -1) << joined(accepted.lines);
    EXPECT_GT(firstRecord, answer) << "the game's records come after the answer";
    EXPECT_NE(findRecord(accepted.lines, "extra", Value::object({{"event_type", "gdpr"}, {"str1", "gdpr_accept"}})), -1)
        << joined(accepted.lines);
    EXPECT_EQ(find(accepted.lines, "start-up failed"), -1) << joined(accepted.lines);
    // The loading screen (tips, play button) is drawn over the launch image.
    const int changed = differingPixels(waiting.shot, accepted.shot);
    EXPECT_GT(changed, 720 * 1280 / 100) << "the play button";
    EXPECT_LT(changed, 720 * 1280 / 2) << "its background is the launch image";
}

TEST(Launcher, LearnMoreOpensTheLegalPageAndAsksAgain) {
    const LauncherRun run = launch("learn", {"--size", "1920x1080", "--frames", "20", "--consent", "learn"});
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    EXPECT_NE(find(run.lines, "launch image: 800.png"), -1) << "landscape is compared as held";
    const auto opened = find(run.lines, "open url: https://");
    ASSERT_NE(opened, -1) << joined(run.lines);
    Strings after(run.lines.begin() + opened, run.lines.end());
    EXPECT_NE(find(after, "consent dialog:"), -1) << "asked again: " << joined(run.lines);
    EXPECT_NE(find(after, "loading screen:"), -1) << joined(run.lines);
}

// Runs that cannot start say why and exit non-zero instead of running on where nobody sees them.
// Another game on the same profile folder: this run says so, in the window when dialogs are
// shown, and ends with status 5 without writing a file of that profile; once the other game is
// gone the profile opens as before.
TEST(Launcher, ASecondGameOnOneProfileIsRefusedWithItsMessage) {
    Scratch scratch("locked");
    const fs::path storage = scratch.path / "profile";
    ProfileLock::Outcome outcome{};
    auto other = ProfileLock::acquire(storage, &outcome);
    ASSERT_TRUE(other);
    const LauncherRun refused = launch("locked", {"--frames", "20"}, {}, storage);
    EXPECT_EQ(refused.status, 5) << joined(refused.lines);
    EXPECT_TRUE(mentions(refused.lines, "notice: Already running: Wispendale is already running with this profile"))
        << joined(refused.lines);
    EXPECT_FALSE(fs::exists(storage / "state"));
    EXPECT_FALSE(fs::exists(storage / "WPDConfig.json"));
    const LauncherRun shown = launch("locked_dialog", {"--size", "1024x650", "--frames", "20", "--consent", "show"}, {},
                                     storage);
    EXPECT_EQ(shown.status, 5) << joined(shown.lines);
    EXPECT_GT(shown.shot.width, 0) << "the message is drawn in the window";
    other.reset();
    const LauncherRun free = launch("unlocked", {"--frames", "20"}, {}, storage);
    EXPECT_EQ(free.status, 0) << joined(free.lines);
    EXPECT_FALSE(mentions(free.lines, "notice:"));
}

TEST(Launcher, RunsThatCannotStartSayWhyAndFail) {
    Scratch scratch("broken");
    fs::create_directories(scratch.path / "data");
    for (const char* picture : {"600.png", "loading_play_button.png", "loading_play_button_down.png"}) {
        fs::copy_file(fs::path(WISPENDALE_ASSET_DIR) / picture, scratch.path / picture);
    }
    {
        std::FILE* f = std::fopen((scratch.path / "data" / "main_config.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("{ not json", f);
        std::fclose(f);
        // The configuration is read once PLAY is pressed and the movie skipped.
        f = std::fopen((scratch.path / "play.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("at 30 tap 512 440\nat 90 tap 512 300\nat 91 tap 512 300\n", f);
        std::fclose(f);
        std::ofstream((scratch.path / "long.txt").string()) << "at 5 quit\nscreenshot " << std::string(5000, 'a') << ".png\n";
        std::ofstream((scratch.path / "late.txt").string()) << "at 2147483647 quit\n";
        ASSERT_EQ(::mkfifo((scratch.path / "fifo").c_str(), 0600), 0);
    }
    const std::string fifo = "'" + (scratch.path / "fifo").string() + "'";
    struct Case {
        const char* name;
        Strings args;
        LaunchSetup setup;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"no_display", {"--frames", "3"}, {true, true, false, "env -u DISPLAY -u WAYLAND_DISPLAY"}, 1,
         "no display to open a window on"},
        {"no_folder", {"--data", "/nonexistent/wispendale", "--frames", "3"}, {false, true, true, ""}, 1, "check --data"},
        {"broken_config",
         {"--data", "'" + scratch.path.string() + "'", "--script", "'" + (scratch.path / "play.txt").string() + "'",
          "--frames", "400"}, {false, true, true, ""}, 1,
         "start-up failed"},
        {"bad_option", {"--frames", "0"}, {true, true, true, ""}, 2, "--frames needs a count"},
        {"bad_script", {"--script", "/nonexistent/script.txt"}, {true, true, true, ""}, 2, "cannot read the script"},
        {"settings_list", {"--settings", "'" + (scratch.path / "list.json").string() + "'"}, {true, true, true, ""}, 2,
         "is no JSON object"},
        {"settings_missing", {"--settings", "/nonexistent/settings.json"}, {true, true, true, ""}, 2,
         "cannot read the settings file"},
        // Unknown names and refused addresses are noted and skipped: the game still runs.
        {"settings_skipped", {"--settings", "'" + (scratch.path / "odd.json").string() + "'", "--frames", "3"},
         {true, true, true, ""}, 0, "unknown setting colour: skipped"},
        // A device streams for ever and a pipe blocks: neither is read.
        {"endless_script", {"--script", "/dev/zero"}, {true, true, true, ""}, 2, "/dev/zero is no file"},
        {"pipe_script", {"--script", fifo}, {true, true, true, ""}, 2, "a pipe, not a file"},
        {"endless_settings", {"--settings", "/dev/zero"}, {true, true, true, ""}, 2, "a device, not a file"},
        {"pipe_settings", {"--settings", fifo}, {true, true, true, ""}, 2, "a pipe, not a file"},
        {"folder_script", {"--script", "'" + scratch.path.string() + "'"}, {true, true, true, ""}, 2, "is a folder"},
        {"long_line", {"--script", "'" + (scratch.path / "long.txt").string() + "'"}, {true, true, true, ""}, 2,
         "script line 2: longer than 4096 characters"},
        {"last_frame", {"--script", "'" + (scratch.path / "late.txt").string() + "'"}, {true, true, true, ""}, 2,
         "script line 1: expected \"at FRAME ...\" with a frame of 1 or more, up to 10000000"},
        {"size_junk", {"--size", "1024x650junk"}, {true, true, true, ""}, 2, "--size needs WIDTHxHEIGHT"},
        {"same_cell", {"--moves", "3:3"}, {true, true, true, ""}, 2, "--moves needs auto or pairs A:B,C:D of two cells"},
        {"off_board", {"--level", "001", "--moves", "3:2,0:1000"}, {true, true, true, ""}, 2,
         "--moves item 2 (0:1000): the board has 64 cells"},
        {"not_neighbours", {"--level", "001", "--moves", "0:9"}, {true, true, true, ""}, 2,
         "--moves item 1 (0:9): the two cells are not neighbours"},
    };
    {
        std::FILE* f = std::fopen((scratch.path / "list.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("[\"statisticsServerURL\"]", f);
        std::fclose(f);
        f = std::fopen((scratch.path / "odd.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("{\"colour\":\"red\",\"statisticsServerURL\":\"http://collector.example/\"}", f);
        std::fclose(f);
    }
    for (const Case& c : cases) {
        const LauncherRun run = launch(c.name, c.args, c.setup);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << joined(run.lines);
        EXPECT_TRUE(mentions(run.lines, c.message)) << c.name << "\n" << joined(run.lines);
    }
    const LauncherRun help = launch("help", {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--headless", "--backend", "--frames", "--screenshot", "--size", "--data", "--storage",
                               "--consent", "--script", "--settings", "--help"}) {
        EXPECT_TRUE(mentions(help.lines, option)) << option;
    }
}

// Without --data the build's own assets are found; without --storage a headless run keeps its
// profile in a temporary folder that is gone afterwards, and the player's stays untouched.
TEST(Launcher, AHeadlessRunFindsTheAssetsAndLeavesTheRealProfileAlone) {
    Scratch scratch("profile");
    fs::create_directories(scratch.path / "home");
    fs::create_directories(scratch.path / "tmp");
    const std::string env = "env -u XDG_DATA_HOME HOME='" + (scratch.path / "home").string() + "' TMPDIR='" +
                            (scratch.path / "tmp").string() + "'";
    const LauncherRun run = launch("own_profile", {"--frames", "40"}, {false, false, true, env});
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    EXPECT_NE(find(run.lines, "loading screen:"), -1) << joined(run.lines);
    EXPECT_TRUE(mentions(run.lines, "gdpr_accept")) << "the fake accepted, in the temporary profile";
    EXPECT_FALSE(fs::exists(scratch.path / "home" / ".local")) << "the player's profile is untouched";
    EXPECT_TRUE(fs::is_empty(scratch.path / "tmp")) << "the temporary profile is removed at exit";
}

// A first run driven by a script: PLAY is tapped, the movie skipped with a double tap, and the
// start components come up; the script's shot is taken at its frame.
TEST(Launcher, AScriptedFirstRunPressesPlayAndReachesTheStartComponents) {
    Scratch scratch("script");
    const fs::path shot = scratch.path / "frame30.png";
    {
        std::FILE* f = std::fopen((scratch.path / "play.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "# the play button, then a double tap skips the movie\nat 30 screenshot %s\n"
                        "at 40 tap 512 440\nat 100 tap 512 300\nat 101 tap 512 300\nat 2400 quit\n",
                     shot.c_str());
        std::fclose(f);
    }
    // Unpaced: the frames run faster than the wall clock.
    const LauncherRun run = launch("script", {"--fast", "--script", "'" + (scratch.path / "play.txt").string() + "'"});
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    EXPECT_NE(findRecord(run.lines, "loading", Value::object({{"mode", "startVideo"}})), -1) << joined(run.lines);
    EXPECT_NE(find(run.lines, "start components:"), -1) << joined(run.lines);
    // The start-up's milestones, each once and in the order a player meets them.
    const std::ptrdiff_t loading = find(run.lines, "loading screen:"), play = find(run.lines, "play button:"),
              map = find(run.lines, "map takes touches:");
    EXPECT_LT(loading, play) << joined(run.lines);
    EXPECT_LT(play, find(run.lines, "start components:")) << joined(run.lines);
    EXPECT_LE(find(run.lines, "start components:"), map) << joined(run.lines);
    EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                            [](const std::string& l) { return l.starts_with("map takes touches:"); }),
              1)
        << joined(run.lines);
    EXPECT_EQ(loadPng(shot.string()).width, 1024) << joined(run.lines);
    // The session's clock is the one its online cycle runs on: each heartbeat 15 s further on.
    std::vector<double> lengths;
    for (const std::string& l : run.lines) {
        if (l.rfind("analytics: online ", 0) == 0) lengths.push_back(Value::parseJson(l.substr(18))["session_length"].asNumber());
    }
    ASSERT_GE(lengths.size(), 2u) << joined(run.lines);
    for (std::size_t i = 1; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i] - lengths[i - 1], 15, 1) << joined(run.lines);
}

// A headless run draws only the frames it reads, and each shot is its own frame: the launch
// image at frame 1, the loading screen later, the run's last frame the same as a shot of it.
TEST(Launcher, HeadlessShotsShowTheFramesTheyName) {
    Scratch scratch("shots");
    const fs::path first = scratch.path / "frame1.png", last = scratch.path / "frame40.png";
    {
        std::FILE* f = std::fopen((scratch.path / "shots.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "at 1 screenshot %s\nat 40 screenshot %s\n", first.c_str(), last.c_str());
        std::fclose(f);
    }
    const LauncherRun run = launch("shots", {"--size", "720x1280", "--frames", "40", "--consent", "accept", "--script",
                                             "'" + (scratch.path / "shots.txt").string() + "'"});
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    ASSERT_NE(find(run.lines, "loading screen:"), -1) << joined(run.lines);
    const PixelImage launchShot = loadPng(first.string()), loadingShot = loadPng(last.string());
    ASSERT_EQ(launchShot.width, 720) << joined(run.lines);
    ASSERT_EQ(loadingShot.width, 720) << joined(run.lines);
    const PixelImage image = loadPng(std::string(WISPENDALE_ASSET_DIR) + "/800.png");
    ASSERT_GT(image.width, 0);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(launchShot.pixel(360, 640)[c], image.pixel(image.width / 2, image.height / 2)[c], 24) << c;
    }
    EXPECT_GT(differingPixels(launchShot, loadingShot), 720 * 1280 / 100) << "the loading screen came up";
    EXPECT_EQ(differingPixels(loadingShot, run.shot), 0) << "the last frame, shot twice";
}

Value readJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Value::parseJson(text.str());
}

// The road of a new player on the main map: the intro quest's start scenario ends at once, level
// 001 opens by itself and is won by the engine's own moves; the map comes back with the base
// cash, the regular level's reward and the bonus explosions added, one star and 002 open. A
// second start finds all of it saved and opens no level by itself.
TEST(Launcher, ANewPlayersFirstLevelOpensByItselfAndItsWinIsSaved) {
    Scratch scratch("first_level");
    const fs::path storage = scratch.path / "storage";
    fs::create_directories(storage);
    // A seed whose automatic moves win with moves to spare: the test is about the flow, not the bot.
    const LauncherRun first = launch("first_level", {"--moves", "auto", "--seed", "3"}, {}, storage);
    ASSERT_EQ(first.status, 0) << joined(first.lines);
    const std::ptrdiff_t end = find(first.lines, "level end: ");
    ASSERT_NE(end, -1) << joined(first.lines);
    const Value line = Value::parseJson(first.lines[static_cast<std::size_t>(end)].substr(11));
    EXPECT_EQ(line["level"].asString(), "001");
    ASSERT_EQ(line["result"].asString(), "win") << joined(first.lines);

    // The swap lesson opens once the splash has closed over the started level and the taught swap
    // (the only one the board takes) closes it before the level ends.
    const std::ptrdiff_t started = findRecord(
        first.lines, "level",
        Value::object({{"action_type", "start_level"}, {"action_subtype", "start"}, {"level_ident", "001"}}));
    const std::ptrdiff_t lesson = findRecord(
        first.lines, "extra", Value::object({{"event_type", "tutorial"}, {"int1", 0}, {"str1", "tutorial_swap_1"}, {"str2", "001"}}));
    const std::ptrdiff_t taught = findRecord(
        first.lines, "extra", Value::object({{"event_type", "tutorial"}, {"int1", 1}, {"str1", "tutorial_swap_1"}, {"str2", "001"}}));
    EXPECT_NE(started, -1) << joined(first.lines);
    EXPECT_LT(started, lesson) << joined(first.lines);
    EXPECT_LT(lesson, taught) << joined(first.lines);
    EXPECT_LT(taught, end) << joined(first.lines);
    // Without a collector in the settings the records wait in the queue for a later run.
    EXPECT_GT(queuedRows(storage / "statistics.db"), 10) << "the run's records are stored";
    const Value lessons = readJson(fs::path(WISPENDALE_ASSET_DIR) / "data" / "tutorials" / "a" / "tutorial_vertical.json");
    const std::string lessonId = lessons["steps"][0]["id"].asString();
    ASSERT_EQ(lessons["steps"][0]["name"].asString(), "tutorial_swap_1");

    const Value base = readJson(fs::path(WISPENDALE_ASSET_DIR) / "data" / "state");
    const Value config = readJson(fs::path(WISPENDALE_ASSET_DIR) / "data" / "main_config.json");
    const int expectedCash =
        base["cash"]["value"].asInt() + config["balance"]["rewardForRegularLevel"].asInt() + line["explosions"].asInt();
    auto check = [&](const char* when) {
        const Value state = readJson(storage / "state");
        EXPECT_EQ(state["cash"]["value"].asInt(), expectedCash) << when;
        EXPECT_EQ(state["coin"]["value"].asInt(), 1) << when;
        EXPECT_EQ(state["coin"]["free"].asInt(), 0) << when;
        EXPECT_EQ(state["levelsCollection"]["lastUserLevels"].toJson(), R"(["002"])") << when;
        const Value& levels = state["levelsCollection"]["userLevels"];
        ASSERT_EQ(levels.size(), 2u) << when;
        EXPECT_EQ(levels[1]["ident"].asString(), "002") << when;
        EXPECT_EQ(levels[1]["attempts"].asInt(), 0) << when;
        EXPECT_EQ(state["questsCollectionData"]["userQuests"][0]["state"].asString(), "new") << when;
        EXPECT_FALSE(state["hasOpenLevel"].asBool()) << when;
        const Value& done = state["completeUnrepeatableTutorialKeys"];
        EXPECT_EQ(std::count_if(done.asArray().begin(), done.asArray().end(),
                                [&](const Value& v) { return v.asString() == lessonId; }), 1) << when;
    };
    check("after the win");

    const LauncherRun second = launch("first_level_again", {"--frames", "300"}, {}, storage);
    ASSERT_EQ(second.status, 0) << joined(second.lines);
    EXPECT_NE(find(second.lines, "start components:"), -1) << joined(second.lines);
    EXPECT_EQ(findRecord(second.lines, "level", Value::object({{"action_type", "start_level"}})), -1)
        << "no level opens by itself: " << joined(second.lines);
    check("after a second start");
}

// A script that cannot go on ends the run with status 4 and its line, never a hang; one that
// cannot be read is refused before the game starts.
// The steps of a first run up to the map: PLAY, then the movie skipped with two taps.
constexpr const char* kToTheMap = "wait shown loading_screen/play\ntap loading_screen/play\nwait shown intro_movie\n"
                                  "tap intro_movie\ntap intro_movie\nwait shown component_map_travel 60\n";

TEST(Launcher, AScriptStepThatCannotBeDoneFailsTheRunWithItsLine) {
    struct Case {
        const char* name;
        const char* script;
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"unknown_step", "wait shown component_map_travel\njump\n", 2, "script line 2: unknown step \"jump\""},
        {"no_component", "wait shown loading_screen\ntap component_nothing_here\n", 4,
         "script line 2: nothing named component_nothing_here is on screen"},
        {"never_shown", "# the first launch shows no organizer\nwait shown component_organizer 2\n", 4,
         "script line 2: component_organizer was not shown within 2 s (the window is not open)"},
        {"no_part", "wait shown component_map_travel/no_such_part 1\n", 4,
         "script line 7: component_map_travel/no_such_part was not shown within 1 s (the window is open without it)"},
        {"no_value", "expect levelsCollection.userLevels[ident=999] 1\n", 4,
         "script line 7: the saved profile has no value at levelsCollection.userLevels[ident=999]"},
    };
    for (const Case& c : cases) {
        Scratch scratch(c.name);
        {
            std::FILE* f = std::fopen((scratch.path / "steps.txt").c_str(), "w");
            ASSERT_NE(f, nullptr);
            if (std::string_view(c.name) == "no_value" || std::string_view(c.name) == "no_part") std::fputs(kToTheMap, f);
            std::fputs(c.script, f);
            std::fclose(f);
        }
        const LauncherRun run = launch(c.name, {"--script", "'" + (scratch.path / "steps.txt").string() + "'"});
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << joined(run.lines);
        EXPECT_TRUE(mentions(run.lines, c.says)) << c.name << "\n" << joined(run.lines);
    }
}

// Escape during start-up asks before the game quits: staying, or a second Escape, keeps the
// loading screen up and the script goes on; only the question's Quit ends the run.
TEST(Launcher, EscapeOnTheLoadingScreenQuitsOnlyOnThePlayersYes) {
    struct Case {
        const char* name;
        const char* answer;
        bool quits;
    };
    // What follows the answer: the loading screen back, or for a quit a step no run gets past.
    constexpr const char* kGoesOn = "wait hidden dialog 5\nwait shown loading_screen/play 5\n";
    constexpr const char* kNeverDone = "wait shown component_organizer 20\n";
    const std::vector<Case> cases = {
        {"back_stay", "tap dialog/dialog_option_0\n", false},
        {"back_again", "key Escape\n", false},
        {"back_quit", "tap dialog/dialog_option_1\n", true},
    };
    for (const Case& c : cases) {
        Scratch scratch(c.name);
        {
            std::FILE* f = std::fopen((scratch.path / "back.txt").c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fputs("wait shown dialog/dialog_option_1\ntap dialog/dialog_option_1\nwait hidden dialog\n"
                       "wait shown loading_screen/play\nkey Escape\nwait shown dialog/dialog_option_1\n",
                       f);
            std::fputs(c.answer, f);
            std::fputs(c.quits ? kNeverDone : kGoesOn, f);
            std::fclose(f);
        }
        const LauncherRun run =
            launch(c.name, {"--consent", "show", "--script", "'" + (scratch.path / "back.txt").string() + "'"});
        EXPECT_EQ(run.status, 0) << c.name << "\n" << joined(run.lines);
        EXPECT_EQ(find(run.lines, "script done") != -1, !c.quits) << c.name << "\n" << joined(run.lines);
    }
}

// The back key over a lesson opens nothing: the exit alert would lie under the lesson's overlay,
// which takes every touch off its highlight. The first-launch journey is how a new player
// reaches the first lesson; after the key the alert must not come up.
TEST(Launcher, EscapeDuringALessonOpensNoExitAlertUnderIt) {
    Scratch scratch("lesson_back");
    std::string script = Files::readText(fs::path(WISPENDALE_SOURCE_DIR) / "tests" / "journey" / "first_launch.txt");
    const int keyLine = static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;
    script += "key Escape\nwait shown component_end_level_message/_cancelButton 3\n";
    Files::writeAtomically(scratch.path / "lesson.txt", script);
    const LauncherRun run =
        launch("lesson_back", {"--consent", "show", "--script", "'" + (scratch.path / "lesson.txt").string() + "'"});
    EXPECT_EQ(run.status, 4) << joined(run.lines);
    EXPECT_TRUE(mentions(run.lines, "script line " + std::to_string(keyLine + 1) +
                                        ": component_end_level_message/_cancelButton was not shown within 3 s"))
        << joined(run.lines);
}

// A restart ends the process as a closed window does and starts it again on the same profile;
// a headless run's temporary profile lives on through it and is removed at the very end.
TEST(Launcher, AScriptRestartStartsTheGameAgainOnTheSameProfile) {
    Scratch scratch("restart");
    fs::create_directories(scratch.path / "tmp");
    {
        std::FILE* f = std::fopen((scratch.path / "restart.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(kToTheMap, f);
        std::fputs("expect currentMapIdent map_intro\nrestart\n"
                   "wait shown component_map_travel 60\nexpect currentMapIdent map_intro\n", f);
        std::fclose(f);
    }
    const LauncherRun run = launch("restart", {"--script", "'" + (scratch.path / "restart.txt").string() + "'"},
                                   {true, false, true, "TMPDIR='" + (scratch.path / "tmp").string() + "'"});
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(), [](const std::string& l) { return l.rfind("launch image:", 0) == 0; }), 2)
        << joined(run.lines);
    EXPECT_NE(find(run.lines, "script restart"), -1) << joined(run.lines);
    EXPECT_NE(find(run.lines, "script done"), -1) << joined(run.lines);
    // The second start found the saved profile: no consent dialog and no first-run play button.
    EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(), [](const std::string& l) { return l.rfind("consent dialog:", 0) == 0; }), 1)
        << joined(run.lines);
    EXPECT_TRUE(fs::is_empty(scratch.path / "tmp")) << "the temporary profile is removed at exit";
}

// A level the engine's own moves lose: out of moves is not the end yet, so the line waits; the
// offer of moves is given up (twice: the first shows what it costs), the level's offer to play
// again is closed, and the map comes back. One line, the final result, and a life gone.
TEST(Launcher, ALostLevelGivesUpItsOffersAndEndsOnTheMapWithOneLine) {
    Scratch scratch("lost_level");
    const fs::path storage = scratch.path / "storage";
    fs::create_directories(storage);
    const LauncherRun run = launch("lost_level", {"--level", "004", "--moves", "auto", "--seed", "3"}, {}, storage);
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    std::vector<Value> ends;
    for (const std::string& l : run.lines) {
        if (l.rfind("level end: ", 0) == 0) ends.push_back(Value::parseJson(l.substr(11)));
    }
    ASSERT_EQ(ends.size(), 1u) << joined(run.lines);
    EXPECT_EQ(ends[0]["level"].asString(), "004");
    EXPECT_EQ(ends[0]["result"].asString(), "refuseBuyMoves") << joined(run.lines);
    EXPECT_EQ(ends[0]["moves_left"].asInt(), 0);
    std::ifstream in(storage / "state");
    std::stringstream text;
    text << in.rdbuf();
    const Value state = Value::parseJson(text.str());
    EXPECT_EQ(state["lives"]["value"].asInt(), 4);
    EXPECT_FALSE(state["hasOpenLevel"].asBool());
}

// The launcher tells how long each way between the map and a level took: opening the level up to
// the first frame its board takes a swap, and leaving it up to the first frame the map stands
// free. Neither can be shorter than the loading overlay's 3.7 s (222 frames). Opening waits for
// the board's goals intro as well: its screen 1 s after the tap, the goals 3 s after the board is
// ready, 3.76 s for level 002's two goals. Leaving waits for the finale's exit first (at least
// 0.98 s after the tap). A few frames more for the level's load are all that is allowed beyond.
TEST(Launcher, OpeningAndLeavingALevelAreTimedToTheirFirstInteractiveFrames) {
    const LauncherRun run = launch("transitions", {"--level", "002", "--moves", "auto", "--seed", "3"});
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    struct Wait {
        const char* prefix;
        unsigned long least, most;
    };
    const Wait waits[] = {{"level open: ", 60 + 180 + 226, 500}, {"map back: ", 222 + 59, 310}};
    std::ptrdiff_t previous = -1;
    for (const Wait& w : waits) {
        const std::ptrdiff_t at = find(run.lines, w.prefix);
        ASSERT_NE(at, -1) << w.prefix << joined(run.lines);
        EXPECT_LT(previous, at) << w.prefix << "comes after the one before";
        previous = at;
        unsigned long ms = 0, frames = 0;
        ASSERT_EQ(std::sscanf(run.lines[static_cast<std::size_t>(at)].c_str() + std::strlen(w.prefix), "%lu ms, %lu frames", &ms, &frames), 2)
            << run.lines[static_cast<std::size_t>(at)];
        EXPECT_GE(frames, w.least) << run.lines[static_cast<std::size_t>(at)];
        EXPECT_LE(frames, w.most) << run.lines[static_cast<std::size_t>(at)];
    }
    const std::ptrdiff_t end = find(run.lines, "level end: ");
    EXPECT_LT(find(run.lines, "level open: "), end);
    EXPECT_LT(end, find(run.lines, "map back: "));
}

// A level given up (the out-of-moves offer refused twice) offers itself again; closing that
// offer with its X lands on the map with nothing of the level left: no goals panel, booster bar
// or settings button over the map.
TEST(Launcher, ClosingAGivenUpLevelsOfferLeavesNothingOfTheLevelOnTheMap) {
    Scratch scratch("given_up");
    {
        std::FILE* f = std::fopen((scratch.path / "given_up.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("wait shown component_splash_start 60\nwait hidden component_splash_start 60\nplay auto\n"
                   "wait shown component_start_boosters/_closeButton\nwait hidden component_start_boosters\n"
                   "wait hidden component_game\nwait hidden component_game_goals\nwait hidden component_game_boosters\n"
                   "wait hidden component_game_settings\nexpect lives.value 4\n",
                   f);
        std::fclose(f);
    }
    const LauncherRun run = launch("given_up", {"--level", "004", "--seed", "3", "--script",
                                                "'" + (scratch.path / "given_up.txt").string() + "'"});
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    EXPECT_NE(find(run.lines, "script done"), -1) << joined(run.lines);
    EXPECT_TRUE(mentions(run.lines, R"("result":"refuseBuyMoves")")) << joined(run.lines);
}

// --level on a new player's profile while the first quest's story plays on the map: the level
// opens once the story is over, so none of the story's overlay (its letterbox bars) is left over
// the level's moves counter and goals panel. The shot is the level's first frames after its
// start splash.
TEST(Launcher, ANamedLevelOpensWithNothingOfTheMapsStoryOverIt) {
    Scratch scratch("named_level");
    const fs::path script = scratch.path / "level.txt";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "wait shown component_game_goals 60\nwait hidden component_splash_start 60\nquit\n");
        std::fclose(f);
    }
    const LauncherRun run = launch("named_level", {"--level", "001", "--script", "'" + script.string() + "'"});
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    ASSERT_EQ(run.shot.width, 1024) << joined(run.lines);
    // The moves counter and the goals panel stand in the top left corner of the 1024 x 650 frame.
    struct Region {
        const char* name;
        int x0, y0, x1, y1;
    };
    for (const Region r : {Region{"moves counter", 20, 20, 100, 100}, Region{"goals panel", 120, 20, 460, 100}}) {
        int black = 0, all = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                const auto* p = run.shot.pixel(x, y);
                black += std::max({p[0], p[1], p[2]}) < 16;
                ++all;
            }
        }
        EXPECT_LT(black, all / 50) << r.name << ": " << black << " of " << all << " pixels are letterbox black";
    }
}

// With a collector in the settings, nothing is posted while the consent dialog waits; once the
// player accepts, the records of both runs reach it, oldest first, one request each.
TEST(Launcher, RecordsReachTheCollectorOfTheSettingsOnlyAfterConsent) {
    Scratch scratch("collector");
    const fs::path storage = scratch.path / "storage";
    fs::create_directories(storage);
    testing::LocalHttpServer collector;
    for (const char* type : {"install", "enter", "online", "loading", "level", "extra"}) {
        collector.answer(std::string("/c/") + type + "/", {200, "ok"});
    }
    {
        std::FILE* f = std::fopen((scratch.path / "settings.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "{\"statisticsServerURL\": \"%s\"}", collector.url("/c/").c_str());
        std::fclose(f);
    }
    const std::string settings = "'" + (scratch.path / "settings.json").string() + "'";
    const LauncherRun waiting = launch("collector_wait", {"--settings", settings, "--frames", "30", "--consent", "wait"}, {}, storage);
    ASSERT_EQ(waiting.status, 0) << joined(waiting.lines);
    EXPECT_TRUE(collector.requests().empty()) << "nothing is posted before consent";

    // Posts take real time, however many frames go by meanwhile: the run ends once the queue is
    // empty, its start-up's records in it.
    const fs::path script = scratch.path / "send.txt";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "wait shown loading_screen 120\nwait sent 120\nquit\n");
        std::fclose(f);
    }
    const LauncherRun accepted =
        launch("collector_accept", {"--settings", settings, "--consent", "accept", "--script", "'" + script.string() + "'"}, {}, storage);
    ASSERT_EQ(accepted.status, 0) << joined(accepted.lines);
    const auto requests = collector.requests();
    ASSERT_GE(requests.size(), 3u) << joined(accepted.lines);
    EXPECT_EQ(requests[0].path, "/c/extra/");
    EXPECT_NE(requests[0].body.find("gdpr_show"), std::string::npos) << "the waiting run's record goes first";
    bool install = false;
    for (const auto& r : requests) {
        install = install || r.path == "/c/install/";
        EXPECT_NE(r.body.find("record_key="), std::string::npos) << r.path;
    }
    EXPECT_TRUE(install);
}

// An application folder over the generated pack with a level file of its own: links to
// everything else, so nothing of the pack is copied.
fs::path packWithLevel(const fs::path& root, const std::string& file, const std::string& text) {
    const fs::path pack(WISPENDALE_ASSET_DIR);
    fs::create_directories(root / "data" / "levels");
    for (const auto& [from, to, skip] : {std::tuple{pack, root, "data"}, std::tuple{pack / "data", root / "data", "levels"},
                                         std::tuple{pack / "data" / "levels", root / "data" / "levels", file.c_str()}}) {
        for (const auto& entry : fs::directory_iterator(from)) {
            if (entry.path().filename() != skip) fs::create_symlink(entry.path(), to / entry.path().filename());
        }
    }
    std::ofstream(root / "data" / "levels" / file, std::ios::binary) << text;
    return root;
}

// A level file that cannot be read, as a data update or a level designer could leave it: the
// level does not open, the player is told in a dialog naming the file and what is wrong, the map
// comes back, and neither an attempt nor a life is spent. Headless the dialog's text goes to the
// output; the bot's wait ends with the level not played.
TEST(Launcher, ALevelFileThatCannotBeReadIsShownAndCostsNothing) {
    Scratch scratch("unreadable_level");
    std::string level;
    {
        std::ifstream in(fs::path(WISPENDALE_ASSET_DIR) / "data" / "levels" / "001.json");
        std::stringstream text;
        text << in.rdbuf();
        level = text.str();
    }
    const Value sound = Value::parseJson(level);
    auto with = [&](const char* key, const Value& value) {
        Value broken = sound;
        broken.set(key, value);
        return broken.toJson();
    };
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"truncated", level.substr(0, 100), "cannot be read: JSON parse error: parse error at line"},
        {"empty", "", "cannot be read: JSON parse error:"},
        {"wrong_type", with("width", Value("8")), "cannot be read: \"width\": expected a whole number, found string"},
        {"nan", level.substr(0, level.rfind('}')) + ", \"moves\": NaN}", "cannot be read: JSON parse error:"},
        {"huge", with("width", Value(1000)), "cannot be read: \"width\": 1000 is out of range 3 to 255"},
        // Lost as it opens, with a life taken, if it were played.
        {"no_moves", with("moves", Value(0)), "cannot be read: \"moves\": 0 is out of range 1 to 2147483647"},
        {"over_the_cap", level + std::string(1024 * 1024, ' '), "cannot be read: larger than 1 MB"},
        {"zero_weights", with("colors_weights", Value::object({{"1", 0}, {"2", 0}})),
         "cannot be read: \"colors_weights\": no colour has a positive weight"},
    };
    for (const Case& c : cases) {
        const fs::path data = packWithLevel(scratch.path / c.name / "pack", "001.json", c.text);
        const fs::path storage = scratch.path / c.name / "storage";
        const LauncherRun run = launch(std::string("unreadable_") + c.name,
                                       {"--data", "'" + data.string() + "'", "--level", "001", "--moves", "auto"},
                                       {false, true, true, ""}, storage);
        EXPECT_EQ(run.status, 3) << c.name << "\n" << joined(run.lines);
        EXPECT_NE(find(run.lines, "dialog: This level cannot be opened: The level file data/levels/001.json " +
                                      std::string(c.says)),
                  -1)
            << c.name << "\n" << joined(run.lines);
        EXPECT_TRUE(mentions(run.lines, "level 001 closed without an end: it was not played")) << c.name;
        const Value state = readJson(storage / "state");
        const Value& levels = state["levelsCollection"]["userLevels"];
        ASSERT_TRUE(levels.isArray() && levels.size() > 0) << c.name << "\n" << state.toJson();
        EXPECT_EQ(levels[0]["ident"].asString(), "001") << c.name;
        EXPECT_EQ(levels[0]["attempts"].asInt(-1), 0) << c.name;
        EXPECT_EQ(state["lives"]["value"].asInt(-1), 5) << c.name;
        EXPECT_FALSE(state["hasOpenLevel"].asBool(true)) << c.name;
    }

    // In the window's own dialog, a new player's first level: the message over the map.
    const fs::path data = packWithLevel(scratch.path / "shown" / "pack", "001.json", cases[2].text);
    const fs::path shot = fs::path(WISPENDALE_RENDER_OUT) / "launcher_unreadable_level_dialog.png";
    fs::create_directories(WISPENDALE_RENDER_OUT);
    fs::remove(shot);
    const fs::path script = scratch.path / "shown" / "script.txt";
    std::ofstream(script) << "wait shown dialog/dialog_option_1\ntap dialog/dialog_option_1\n"
                             "wait shown loading_screen/play\ntap loading_screen/play\n"
                             "wait shown intro_movie\ntap intro_movie\ntap intro_movie\n"
                             "wait shown component_map_travel 60\nwait shown component_dialog\n"
                             "wait shown component_dialog/_arrowComplete\ntap component_dialog\n"
                             "wait shown component_dialog/_arrowComplete\ntap component_dialog\n"
                             "wait shown dialog/dialog_option_0 60\nscreenshot " + shot.string() + "\n"
                             "tap dialog/dialog_option_0\nwait hidden dialog\n"
                             // The book may open by itself over the map and take the play button
                             // away; the stars counter stays.
                             "wait shown component_main_star 60\n"
                             "expect levelsCollection.userLevels[ident=001].attempts 0\nexpect lives.value 5\n";
    const LauncherRun shown = launch("unreadable_level_shown", {"--data", "'" + data.string() + "'", "--consent", "show",
                                                                "--script", "'" + script.string() + "'"},
                                     {false, true, true, ""});
    ASSERT_EQ(shown.status, 0) << joined(shown.lines);
    EXPECT_NE(find(shown.lines, "script done"), -1) << joined(shown.lines);
    const PixelImage image = loadPng(shot.string());
    ASSERT_EQ(image.width, 1024) << joined(shown.lines);
    // The dialog's light panel in the middle of the frame, where the map is sky and hills.
    const auto* middle = image.pixel(512, 250);
    EXPECT_GT(std::min({middle[0], middle[1], middle[2]}), 200) << "no dialog panel in the middle of the shot";
}

// A profile of 100,000 level records brings an event window up over the level the bot plays, so
// its swaps never land: the bot's wait has a limit, and the run ends saying which, with status 3.
TEST(Launcher, TheBotsWaitOverALevelThatNeverEndsHasALimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "its fifteen minutes of game time over 100,000 records take longer than a test may with sanitizers; "
                    "the Release tree runs it";
#endif
    Scratch scratch("endless_level");
    const fs::path storage = scratch.path / "storage";
    fs::create_directories(storage);
    Value state = readJson(fs::path(WISPENDALE_SOURCE_DIR) / "tests" / "journey" / "no_lives.state");
    ASSERT_TRUE(state.isObject());
    Value lives = state["lives"];
    lives.set("value", Value(5));
    state.set("lives", std::move(lives));
    Value levels = Value::array({});
    for (int i = 1; i <= 100000; ++i) {
        char ident[16];
        std::snprintf(ident, sizeof ident, "%03d", i);
        levels.push(Value::object({{"ident", std::string(ident)}, {"attempts", 1}, {"stars", 3}}));
    }
    Value collection = state["levelsCollection"];
    collection.set("userLevels", std::move(levels));
    state.set("levelsCollection", std::move(collection));
    std::ofstream(storage / "state") << state.toJson();
    const LauncherRun run = launch("endless_level", {"--level", "010", "--moves", "auto"}, {}, storage);
    EXPECT_EQ(run.status, 3) << joined(run.lines);
    EXPECT_TRUE(mentions(run.lines, "wispendale: level 010 did not end within 900 s")) << joined(run.lines);
}

} // namespace
} // namespace wsp

#endif
