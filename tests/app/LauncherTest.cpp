#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/files/ProfileLock.h"
#include "platform/render/PngIO.h"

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
    EXPECT_EQ(find(waiting.lines, "analytics:"), -1) << "nothing is sent before consent";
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
    const auto firstRecord = find(accepted.lines, "analytics:");
    const auto loading = find(accepted.lines, "loading screen:");
    ASSERT_NE(answer, -1) << joined(accepted.lines);
    ASSERT_NE(loading, -1) << joined(accepted.lines);
    EXPECT_GT(firstRecord, answer) << "records go out after the answer";
    EXPECT_NE(find(accepted.lines, R"(analytics: {"event_type":"gdpr","str1":"gdpr_accept"})"), -1);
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
    }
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
    };
    for (const Case& c : cases) {
        const LauncherRun run = launch(c.name, c.args, c.setup);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << joined(run.lines);
        EXPECT_TRUE(mentions(run.lines, c.message)) << c.name << "\n" << joined(run.lines);
    }
    const LauncherRun help = launch("help", {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--headless", "--backend", "--frames", "--screenshot", "--size", "--data", "--storage",
                               "--consent", "--script", "--help"}) {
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
    const LauncherRun run = launch("script", {"--script", "'" + (scratch.path / "play.txt").string() + "'"});
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    EXPECT_TRUE(mentions(run.lines, R"("str1":"startVideo")")) << joined(run.lines);
    EXPECT_NE(find(run.lines, "start components:"), -1) << joined(run.lines);
    EXPECT_EQ(loadPng(shot.string()).width, 1024) << joined(run.lines);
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
    const std::ptrdiff_t started = find(first.lines, R"(analytics: {"event_type":"level","str1":"start_level","str2":"start","str3":"001")");
    const std::ptrdiff_t lesson = find(first.lines, R"(analytics: {"event_type":"tutorial","int1":0,"str1":"tutorial_swap_1","str2":"001"})");
    const std::ptrdiff_t taught = find(first.lines, R"(analytics: {"event_type":"tutorial","int1":1,"str1":"tutorial_swap_1","str2":"001"})");
    EXPECT_NE(started, -1) << joined(first.lines);
    EXPECT_LT(started, lesson) << joined(first.lines);
    EXPECT_LT(lesson, taught) << joined(first.lines);
    EXPECT_LT(taught, end) << joined(first.lines);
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
    EXPECT_FALSE(mentions(second.lines, R"("str1":"start_level")")) << "no level opens by itself: " << joined(second.lines);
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
         "script line 2: component_organizer was not shown within 2 s"},
        {"no_value", "expect levelsCollection.userLevels[ident=999] 1\n", 4,
         "script line 7: the saved profile has no value at levelsCollection.userLevels[ident=999]"},
    };
    for (const Case& c : cases) {
        Scratch scratch(c.name);
        {
            std::FILE* f = std::fopen((scratch.path / "steps.txt").c_str(), "w");
            ASSERT_NE(f, nullptr);
            if (std::string_view(c.name) == "no_value") std::fputs(kToTheMap, f);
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

} // namespace
} // namespace wsp

#endif
