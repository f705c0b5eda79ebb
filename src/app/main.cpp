// The desktop launcher: the entry point of the game. It makes the runtime, the platform
// application chain and its native services, and runs the loop. `wispendale --help` lists the
// options. Without --data the application folder is the build's asset folder found next to the
// program; headless runs without --storage use a fresh temporary profile, removed at exit, so a
// bot run never touches the player's. Headless runs print the start-up's milestones and
// analytics records on standard output; they draw only the frames a screenshot reads. A failed
// start-up exits with status 1.
#include <SDL.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "app/BackKey.h"
#include "app/DesktopApplication.h"
#include "app/EmbedResources.h"
#include "app/InputScript.h"
#include "app/LevelBot.h"
#include "app/LevelTransitionTimes.h"
#include "app/ProfileNotices.h"
#include "app/ScriptPlayer.h"
#include "app/StartupRunner.h"
#include "core/ISystemController.h"
#include "core/environment/EnvironmentSettings.h"
#include "core/progress/ImageExternalProgressViewer.h"
#include "core/progress/VideoPlayer.h"
#include "data/server/DesktopServerController.h"
#include "data/state/StateFileText.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/sound/PlatformSoundBackend.h"
#include "platform/ads/HouseAdLayer.h"
#include "platform/ads/HouseAdService.h"
#include "platform/app/QuitSignals.h"
#include "platform/app/Runtime.h"
#include "platform/files/Folders.h"
#include "platform/files/FileReader.h"
#include "platform/files/ProfileLock.h"
#include "platform/geom/Matrix.h"
#include "platform/native/DeviceInfo.h"
#include "platform/native/DialogService.h"
#include "platform/native/UncaughtErrors.h"
#include "platform/native/UrlOpener.h"
#include "platform/native/AppEventsJournal.h"
#include "platform/native/DesktopAttributionClient.h"
#include "platform/native/DesktopNotificationService.h"
#include "platform/native/DesktopSocialAppEvents.h"
#include "platform/native/LocalCrashReporter.h"
#include "platform/net/UrlLoader.h"
#include "services/environment/CoreMobileEnvironmentMediator.h"
#include "platform/native/WindowDialogService.h"
#include "platform/net/HttpClient.h"
#include "platform/store/LocalStoreBilling.h"
#include "platform/render/PngIO.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/BitmapFont.h"
#include "services/statistics/MobileStatisticsPreprocessor.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = R"(Usage: wispendale [OPTION]...
Starts Wispendale in a window, or headless for tests and bots.

  --headless               draw offscreen (or in software) instead of a window; the run stops
                           after --frames frames (1 by default) or at the script's end
  --backend KIND           window, offscreen, software or auto (auto = headless)
  --frames N               stop after N frames
  --screenshot FILE        save the last frame as a PNG when the run ends
  --size WIDTHxHEIGHT      window or frame size in pixels, each 64 to 8192 (default 1024x650)
  --data DIR               the application folder (the built assets); default: the "assets"
                           folder next to the program or one level up, as the build makes it
  --storage DIR            the profile folder; default: $XDG_DATA_HOME/wispendale or
                           ~/.local/share/wispendale in a window, a fresh temporary folder
                           (removed at exit) headless
  --consent MODE           answer the consent dialog with a fake: accept, learn, close or wait;
                           or show: the dialog in the window, also headless
                           (default: the dialog in the window; accept headless)
  --script FILE            a script, one line each; timed inputs: "at FRAME tap X Y",
                           "at FRAME key NAME", "at FRAME size WxH", "at FRAME screenshot FILE",
                           "at FRAME quit"; and steps played in order:
                             wait shown|hidden KEY[/CHILD] [SECONDS]   (default 30 s)
                             tap KEY[/CHILD]      (component_game/cell_N: board cell N)
                             play auto|A:B,... [FILE]  (FILE: a shot of the finale)
                             expect PATH VALUE    (a value of the saved profile, e.g.
                                                   levelsCollection.userLevels[ident=001].stars 1)
                             screenshot FILE, quit, restart
                           KEY is a component key, "loading_screen", "intro_movie" or "dialog";
                           CHILD a named part of it. A script whose steps are all done ends
                           the run. Scripted and headless runs put no reminder on the desktop
  --fast                   a window run steps its clock as fast as it can, drawing every frame
  --level IDENT            once started, open that level without the pre-level windows
  --moves LIST|auto        play swaps as mouse drags whenever the board takes touches: cell
                           pairs "A:B,C:D" (cell = row * width + column) or the engine's first
                           move; one JSON line per level end; the level played is the only
                           one; a lost level's offers of moves and of a replay are given up;
                           headless without --frames, the run ends once it has ended and the
                           map stands with nothing opening
  --seed N                 the chance of every level and of the wheel, for a replayable run
  --settings FILE          a JSON object of settings by name (service addresses, identifiers,
                           legal links) over the built-in ones; addresses must be https, or http
                           to this machine
  -h, --help               show this help and exit

Exit status: 0 when the run ended normally, 1 when start-up failed, 2 for bad options, an
unknown --level, a swap of --moves the board cannot make or a settings file that is no JSON
object, 3 when the level did not open or end in time or the map did not settle after it, 4 when
a script step failed (the message names its line), 5 when another game runs with the same
--storage.
)";

struct Options {
    wsp::RenderBackendKind backend = wsp::RenderBackendKind::Window;
    int frames = -1; // until the window closes
    std::string screenshot;
    int width = 1024;
    int height = 650;
    std::string storage;
    std::string data;
    std::string consent; // empty: the in-window dialog (window) or accept (headless)
    std::string script;
    std::string level;
    std::string moves;
    std::optional<std::uint64_t> seed;
    std::string settings;
    bool fast = false;
    bool help = false;
    // Set by a script's restart for the run that goes on: the step to go on from, and a
    // temporary profile folder the new run takes over.
    std::size_t scriptStep = 0;
    std::string temporaryStorage;
};

// The two options a restart adds to the command line; a restarted run drops them again.
constexpr std::string_view kScriptStepOption = "--script-step";
constexpr std::string_view kTemporaryStorageOption = "--temporary-storage";

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "-h" || arg == "--help") {
            o.help = true;
            return true;
        } else if (arg == "--headless") {
            o.backend = wsp::RenderBackendKind::Auto;
        } else if (arg == "--backend") {
            const char* v = value();
            const auto kind = v ? wsp::parseRenderBackendKind(v) : std::nullopt;
            if (!kind) return error = "--backend needs window, offscreen, software or auto", false;
            o.backend = *kind;
        } else if (arg == "--frames") {
            const char* v = value();
            char* end = nullptr;
            const long n = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end != '\0' || n < 1 || n > 10'000'000) return error = "--frames needs a count of 1 or more", false;
            o.frames = static_cast<int>(n);
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return error = "--screenshot needs a file name", false;
            o.screenshot = v;
        } else if (arg == "--size") {
            const char* v = value();
            // Nothing may follow the height: "1024x650junk" is a typing error, not 1024x650.
            const std::string_view size = v ? v : "";
            const std::size_t x = size.find('x');
            const auto whole = [](std::string_view digits, int& out) {
                const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out);
                return !digits.empty() && r.ec == std::errc() && r.ptr == digits.data() + digits.size();
            };
            if (x == std::string_view::npos || !whole(size.substr(0, x), o.width) || !whole(size.substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192) {
                return error = "--size needs WIDTHxHEIGHT, each 64 to 8192", false;
            }
        } else if (arg == "--storage" || arg == "--data") {
            const char* v = value();
            if (!v || *v == '\0') return error = std::string(arg) + " needs a folder", false;
            (arg == "--storage" ? o.storage : o.data) = v;
        } else if (arg == "--consent") {
            const char* v = value();
            const std::string_view c = v ? v : "";
            if (c != "accept" && c != "learn" && c != "close" && c != "wait" && c != "show") {
                return error = "--consent needs accept, learn, close, wait or show", false;
            }
            o.consent = c;
        } else if (arg == "--script") {
            const char* v = value();
            if (!v || *v == '\0') return error = "--script needs a file", false;
            o.script = v;
        } else if (arg == "--level") {
            const char* v = value();
            if (!v || *v == '\0') return error = "--level needs a level ident", false;
            o.level = v;
        } else if (arg == "--moves") {
            const char* v = value();
            if (!v || !wsp::LevelBot::parseMoves(v, {})) return error = "--moves needs auto or pairs A:B,C:D of two cells", false;
            o.moves = v;
        } else if (arg == "--seed") {
            const char* v = value();
            char* end = nullptr;
            const unsigned long long n = v ? std::strtoull(v, &end, 10) : 0;
            if (!v || *v == '\0' || *end != '\0' || *v == '-') return error = "--seed needs a whole number", false;
            o.seed = n;
        } else if (arg == "--settings") {
            const char* v = value();
            if (!v || *v == '\0') return error = "--settings needs a file", false;
            o.settings = v;
        } else if (arg == "--fast") {
            o.fast = true;
        } else if (arg == kScriptStepOption) {
            const char* v = value();
            char* end = nullptr;
            const unsigned long n = v ? std::strtoul(v, &end, 10) : 0;
            if (!v || *v == '\0' || *end != '\0' || *v == '-') return error = "--script-step needs a step number", false;
            o.scriptStep = n;
        } else if (arg == kTemporaryStorageOption) {
            const char* v = value();
            if (!v || *v == '\0') return error = std::string(arg) + " needs a folder", false;
            o.temporaryStorage = v;
        } else {
            return error = "unknown option " + std::string(arg), false;
        }
    }
    // A headless level run ends by itself once the level is over.
    if (o.backend != wsp::RenderBackendKind::Window && o.frames < 0 && o.script.empty() && o.moves.empty()) o.frames = 1;
    if (o.backend != wsp::RenderBackendKind::Window && o.consent.empty()) o.consent = "accept";
    if (o.consent == "show") o.consent.clear();
    return true;
}

// The program's own folder, from /proc/self/exe; empty when unknown.
fs::path programFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The built assets next to the program: the build puts the program in src/ and the assets in
// assets/ beside it; an installed copy may keep them in the program's own folder.
fs::path findApplicationFolder() {
    const fs::path here = programFolder();
    if (here.empty()) return {};
    for (const fs::path& candidate : {here / "assets", here.parent_path() / "assets", here}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / "data" / "main_config.json", ec)) return candidate;
    }
    return {};
}

// A fresh folder removed with everything in it when the run ends.
class TemporaryFolder {
public:
    bool make(std::string* error) {
        std::string pattern = (fs::temp_directory_path() / "wispendale-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            if (error) *error = "cannot make a temporary profile folder in " + fs::temp_directory_path().string();
            return false;
        }
        _path = pattern;
        return true;
    }
    // A folder made by an earlier run of this process that restarted.
    void adopt(fs::path path) { _path = std::move(path); }
    // Kept at exit: a restarted run takes it over.
    fs::path release() { return std::exchange(_path, {}); }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// The scripted dialog's answers for --consent: learn and close take their option once.
class ConsentAnswers {
public:
    explicit ConsentAnswers(std::string mode) : _mode(std::move(mode)) {}
    void answer(wsp::ScriptedDialogService& dialogs) {
        std::shared_ptr<wsp::Alert> alert = dialogs.current();
        if (!alert) return;
        // Any other alert is a message of one button: it goes to the output and is closed.
        if (alert->options.size() < 2) {
            std::printf("dialog: %s: %s\n", alert->title.c_str(), alert->message.c_str());
            dialogs.answer(0);
            return;
        }
        if (alert != _reported) {
            _reported = alert;
            std::printf("consent dialog: %s [%s | %s]\n", alert->title.c_str(), alert->options.at(0).c_str(),
                        alert->options.at(1).c_str());
        }
        if (_mode == "wait") return;
        int index = 1;
        if (_mode == "learn" && !_detour) index = 0;
        if (_mode == "close" && !_detour) index = -1;
        _detour = true;
        std::printf("consent answer: %d\n", index);
        dialogs.answer(index);
    }

private:
    std::string _mode;
    // Held, not a bare address: a new dialog can be allocated where the answered one was.
    std::shared_ptr<wsp::Alert> _reported;
    bool _detour = false;
};


// What a script's restart asks of the process once the run has ended.
struct Restart {
    bool requested = false;
    std::size_t step = 0;
    // The temporary profile folder, handed on instead of removed.
    fs::path temporaryStorage;
};

// Another game holds the profile: the player is told (in the window, until the message is
// closed) and the run ends with status 5 without touching a file of that profile.
int refuseSecondGame(wsp::Runtime& runtime, const wsp::Folders& folders, const std::string& locale,
                     const Options& options) {
    constexpr int kProfileBusy = 5;
    std::string error;
    const std::string fonts = (folders.application() / "fonts").string();
    wsp::BitmapFontPtr font = wsp::BitmapFont::fromFiles(runtime.backend(), fonts, "MarvinRound", &error);
    wsp::WindowDialogService dialogs(runtime.stage(), font);
    wsp::ProfileNotices notices(options.consent.empty() ? &dialogs : nullptr,
                                folders.application() / "data" / "strings.json", locale);
    const std::shared_ptr<wsp::Alert> alert = notices.show("profile_locked_title", "profile_locked_text");
    if (!alert) return kProfileBusy;
    alert->addEventListener(wsp::Alert::CLOSED, [&](const wsp::Event&) { runtime.requestQuit(); });
    if (options.frames < 0) {
        runtime.run();
    } else {
        runtime.runFrames(options.frames);
    }
    if (!options.screenshot.empty() && !wsp::savePng(runtime.backend().readPixels(), options.screenshot, &error)) {
        std::fprintf(stderr, "wispendale: %s\n", error.c_str());
    }
    return kProfileBusy;
}

// One run of the game, from the options to the end of its loop.
int runGame(Options options, Restart& restart) {
    const auto processStart = std::chrono::steady_clock::now();
    std::string error;
    const bool headless = options.backend != wsp::RenderBackendKind::Window;
    std::optional<wsp::InputScript> script;
    if (!options.script.empty()) {
        script = wsp::InputScript::load(options.script, &error);
        if (!script) {
            std::fprintf(stderr, "wispendale: %s\n", error.c_str());
            return 2;
        }
    }
    // The run's fixed settings, before anything opens: a bad file ends the run with one line.
    wsp::EnvironmentSettings settings = wsp::DesktopApplication::settings(wsp::DeviceInfo::applicationVersion());
    if (!options.settings.empty()) {
        std::vector<std::string> notes;
        const auto read = wsp::EnvironmentSettings::readFile(options.settings, settings, notes, &error);
        if (!read) {
            std::fprintf(stderr, "wispendale: %s\n", error.c_str());
            return 2;
        }
        settings = *read;
        for (const std::string& note : notes) std::fprintf(stderr, "wispendale: %s\n", note.c_str());
    }
    if (options.data.empty()) {
        options.data = findApplicationFolder().string();
        if (options.data.empty()) {
            std::fprintf(stderr,
                         "wispendale: no application folder: no built \"assets\" folder next to the program; "
                         "give one with --data DIR\n");
            return 1;
        }
    }
    if (!std::filesystem::is_regular_file(std::filesystem::path(options.data) / "data" / "main_config.json")) {
        std::fprintf(stderr, "wispendale: %s is no application folder (no data/main_config.json); check --data\n",
                     options.data.c_str());
        return 1;
    }
    // Declared before everything that writes the profile, so it goes last.
    TemporaryFolder temporaryStorage;
    if (!options.temporaryStorage.empty()) {
        temporaryStorage.adopt(options.temporaryStorage);
        options.storage = options.temporaryStorage;
    } else if (headless && options.storage.empty()) {
        if (!temporaryStorage.make(&error)) {
            std::fprintf(stderr, "wispendale: %s\n", error.c_str());
            return 1;
        }
        options.storage = temporaryStorage.path().string();
    }
    // The shipped game logs nothing.
    wsp::Logger logger;
    wsp::Logger::setCurrent(&logger);
    logger.init("[Wispendale]", false);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const wsp::Folders folders =
        wsp::Folders::fromEnvironment(wsp::Folders::processEnvironment(), options.data, options.storage);
    // Made before the runtime: the runtime's queue reports to it until the end.
    wsp::UncaughtErrors errors;
    wsp::AppLoopConfig config;
    config.backend = options.backend;
    config.width = options.width;
    config.height = options.height;
    config.clearRgba = 0x1d2a1aff;
    // Headless, only the screenshots' frames are looked at; drawing the others on a software GL
    // costs most of the run's time and memory.
    config.drawOnlyWhenRead = true;
    config.paced = !options.fast;
    if (options.fast) config.vsync = false;
    auto runtime = wsp::Runtime::create(config, &error);
    if (!runtime) {
        std::fprintf(stderr, "wispendale: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::string> languages = wsp::DeviceInfo::preferredLanguages(wsp::Folders::processEnvironment());
    const std::string locale = wsp::MobileApplication::localeFromLanguageTag(languages.empty() ? "" : languages.front());
    // One game at a time on a profile, held until the process ends: two would overwrite each
    // other's saves.
    wsp::ProfileLock::Outcome lockOutcome = wsp::ProfileLock::Outcome::Unavailable;
    const std::unique_ptr<wsp::ProfileLock> profileLock =
        wsp::ProfileLock::acquire(folders.storage(), &lockOutcome, &error);
    if (lockOutcome == wsp::ProfileLock::Outcome::Busy) return refuseSecondGame(*runtime, folders, locale, options);
    if (!profileLock) wsp::log("Launcher", "the profile is not locked:", error);
    auto secondsSinceStart = [processStart] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
    };
    std::mt19937_64 random(std::random_device{}());

#ifdef NDEBUG
    constexpr bool kDebugBuild = false;
#else
    constexpr bool kDebugBuild = true;
#endif
    wsp::KeyValueStore store(folders.storage(), "WPDConfig");
    // The analytics queue's own client: it lives as long as the preprocessor, which outlives the game.
    wsp::HttpClient statisticsHttp(runtime->mainQueue());
    wsp::MobileStatisticsPreprocessor statistics(
        settings.statisticsServerURL, settings.platformAppID, kDebugBuild, settings.platformVersion,
        wsp::DesktopApplication::statisticsServices(store, folders.storage(), *runtime, statisticsHttp, random,
                                                    options.width, options.height, headless),
        wsp::DesktopApplication::senderServices(folders.storage(), *runtime, statisticsHttp, random,
                                                [headless](const std::string& type, const wsp::Value& record) {
                                                    // Headless runs show each record as it is queued.
                                                    if (headless) std::printf("analytics: %s %s\n", type.c_str(), record.toJson().c_str());
                                                }));
    wsp::UrlOpener urls;
    wsp::ScriptedDialogService scripted;
    ConsentAnswers answers(options.consent);
    wsp::SoundMixer mixer(runtime->mainQueue(), headless);
    wsp::PlatformSoundBackend sounds(mixer);

    wsp::Application::Services s;
    s.runner.scheduler = &runtime->scheduler();
    s.runner.activity = &runtime->activity();
    s.runner.stage = &runtime->stage();
    s.runner.backend = &runtime->backend();
    // The device is still opening: loads wait for it, or fail if it never comes.
    s.runner.sounds = mixer.device() != wsp::SoundMixer::Device::Failed ? &sounds : nullptr;
    s.runner.folders = folders;
    s.runner.mainQueue = &runtime->mainQueue();
    s.runner.config = &store;
    s.runner.clock = [secondsSinceStart] { return static_cast<std::int64_t>(secondsSinceStart() * 1000); };
    // Loads behind the game's own covers leave their animations most of a 60 Hz frame. Under the
    // native loading screen only its bar and tips move, so the start loads rather than redraws
    // them: 40 ms and the screen's drawing stay within the four ticks the clock catches up.
    s.runner.loadingBudgetMs = 10;
    s.runner.startLoadingBudgetMs = 40;
    s.runner.sceneSeed = options.seed;
    s.runner.runtime = runtime.get();
    s.runner.settings = settings;
    const std::string fonts = (folders.application() / "fonts").string();
    s.runner.font = wsp::BitmapFont::fromFiles(runtime->backend(), fonts, "MarvinRound", &error);
    if (!s.runner.font) s.runner.font = wsp::BitmapFont::fromFiles(runtime->backend(), fonts, "marvin_bitmap", &error);
    // The dialogs are drawn in the window with the game's font; without one they cannot be.
    wsp::WindowDialogService windowDialogs(runtime->stage(), s.runner.font);
    wsp::ProfileNotices notices(options.consent.empty() ? &windowDialogs : nullptr,
                                folders.application() / "data" / "strings.json", locale);
    s.runner.profileLocked = profileLock != nullptr;
    s.runner.profileNotice = [&notices](const std::string& title, const std::string& text, const wsp::Value::Array& values) {
        notices.show(title, text, values);
    };
    s.statistics = &statistics;
    s.clock = secondsSinceStart;
    s.random = [&random] { return std::uniform_real_distribution<double>(0.0, 1.0)(random); };
    s.epochMilliseconds = [] {
        return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    };
    s.screenWidth = options.width;
    s.screenHeight = options.height;
    s.device = wsp::DeviceInfo::description();

    wsp::MobileApplication::MobileServices m;
    const bool windowDialogsUsed = options.consent.empty();
    m.dialogs = windowDialogsUsed ? static_cast<wsp::DialogService*>(&windowDialogs) : &scripted;
    m.config = &store;
    m.openUrl = [&urls, headless](const std::string& url) {
        if (headless) {
            std::printf("open url: %s\n", url.c_str());
        } else {
            urls.open(url);
        }
    };
    m.quit = [&runtime] { runtime->requestQuit(); };
    if (!headless) m.keepScreenAwake = [](bool awake) { wsp::DeviceInfo::keepScreenAwake(awake); };
    m.privacyPolicyAndTermsOfUseLink = settings.privacyPolicyAndTermsOfUseLink;
    m.loadingStrings = wsp::EmbedResources::loadingStrings();
    m.loadingPhrases = wsp::EmbedResources::loadingPhrases();
    m.languages = languages;
    m.version = wsp::DeviceInfo::applicationVersion();

    // The native services behind the mediators. Headless runs schedule nothing on the desktop.
    wsp::AppEventsJournal appEvents(folders.storage());
    wsp::LocalCrashReporter crashReporter(appEvents);
    wsp::DesktopSocialAppEvents socialEvents(appEvents);
    wsp::DesktopAttributionClient attribution(appEvents);
    wsp::DesktopNotificationService::Config notificationConfig;
    notificationConfig.nowMs = s.epochMilliseconds;
    // Each reminder shown, scheduled, refused or cancelled is one line, as the opened pages are.
    notificationConfig.log = [](const std::string& line) { std::printf("notifications: %s\n", line.c_str()); };
    // Headless and scripted runs (tests, bots) see no session bus: their reminders are refused and
    // only printed, never left on a player's desktop.
    if (headless || !options.script.empty()) notificationConfig.environment = [](const std::string&) { return std::string(); };
    wsp::DesktopNotificationService desktopNotifications(notificationConfig);
    wsp::HttpClient servicesHttp(runtime->mainQueue());
    // The sandbox store of the services program; without its address billing is unsupported.
    wsp::LocalStoreBilling billing(servicesHttp, settings.storeServiceURL, m.dialogs, [&notices](const std::string& key) {
        return notices.text(key);
    });
    s.runner.billing = &billing;
    std::unique_ptr<wsp::UrlLoader> versionLoader;
    // The house adverts of our services program; without its address there is no video button.
    wsp::HouseAdService::Config houseAds;
    houseAds.url = settings.houseAdsServerURL;
    houseAds.http = &servicesHttp;
    houseAds.queue = &runtime->mainQueue();
    houseAds.backend = &runtime->backend();
    houseAds.stage = &runtime->stage();
    houseAds.storage = folders.storage();
    // The frames' own clock, so a headless run steps the advert as it steps the game.
    houseAds.clock = [rt = runtime.get()] { return static_cast<std::uint64_t>(rt->time() * 1000); };
    houseAds.font = s.runner.font;
    wsp::HouseAdService houseAdService(std::move(houseAds));
    wsp::DesktopApplication::NativeServices native;
    native.ads = &houseAdService;
    native.notifications = &desktopNotifications;
    native.crashReporter = &crashReporter;
    native.social = &socialEvents;
    native.attribution = &attribution;
    native.application = runtime.get();
    native.random = s.random;
    native.nowMs = s.epochMilliseconds;
    native.http = &servicesHttp;
    native.fetchText = [&servicesHttp, &versionLoader](const std::string& url, std::function<void(std::optional<std::string>)> done) {
        if (versionLoader) return;
        versionLoader = std::make_unique<wsp::UrlLoader>(servicesHttp);
        wsp::UrlLoader* loader = versionLoader.get();
        auto shared = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
        loader->addEventListener(wsp::UrlLoader::COMPLETE, [loader, shared](const wsp::Event&) {
            const std::string text = loader->text();
            loader->close();
            (*shared)(text);
        });
        auto failed = [loader, shared](const wsp::Event&) {
            loader->close();
            (*shared)(std::nullopt);
        };
        loader->addEventListener(wsp::UrlLoader::IO_ERROR, failed);
        loader->addEventListener(wsp::UrlLoader::SECURITY_ERROR, failed);
        loader->load(wsp::UrlRequest::get(url, 30, wsp::CoreMobileEnvironmentMediator::VERSION_FILE_MAX_BYTES));
    };

    wsp::DesktopApplication application(std::move(s), std::move(m), kDebugBuild, std::move(native));

    errors.install(*runtime);
    errors.addEventListener(wsp::UncaughtErrors::UNCAUGHT_ERROR,
                            [&](const wsp::Event& e) { application.handler_uncaughtError(e.data()); });
    runtime->addEventListener(wsp::Runtime::DEACTIVATE,
                              [&](const wsp::Event&) { application.application_stateDeactivateHandler(); });
    runtime->addEventListener(wsp::Runtime::ACTIVATE,
                              [&](const wsp::Event&) { application.application_stateActivateHandler(); });
    wsp::Stage& stage = runtime->stage();
    wsp::BackKey backKey(application, windowDialogs, folders.application() / "data" / "strings.json",
                         [&] { runtime->requestQuit(); });
    stage.addEventListener(wsp::Runtime::KEY_DOWN, [&](const wsp::Event& e) {
        if (e.data()["keyCode"].asInt() == SDLK_ESCAPE) backKey.press();
    });

    // A flat-out frame is shorter than a sound's decode; waiting for it keeps a headless run's
    // frames those of a player's screen, where it is done by the next frame.
    if (headless) stage.addEventListener(wsp::Runtime::ENTER_FRAME, [&](const wsp::Event&) { mixer.awaitDecoding(); });

    // Milestones: each checked at the start of a frame, so the state it names has been drawn.
    bool loadingShown = false, startComponentsShown = false, failureShown = false, playShown = false, mapShown = false;
    stage.addEventListener(wsp::Runtime::ENTER_FRAME, [&](const wsp::Event&) {
        if (!options.consent.empty()) answers.answer(scripted);
        wsp::StartupRunner* runner = application.runner();
        if (runner == nullptr) return;
        if (!loadingShown && runner->loadingScreen() != nullptr) {
            loadingShown = true;
            std::printf("loading screen: %.0f ms, frame %llu\n", secondsSinceStart() * 1000,
                        static_cast<unsigned long long>(runtime->loop().frameCount() + 1));
        }
        if (!playShown && runner->loadingScreen() != nullptr && runner->loadingScreen()->playButtonShown()) {
            playShown = true;
            std::printf("play button: %.0f ms, frame %llu\n", secondsSinceStart() * 1000,
                        static_cast<unsigned long long>(runtime->loop().frameCount() + 1));
        }
        if (!failureShown && runner->failed()) {
            failureShown = true;
            std::printf("start-up failed: %s\n", runner->failure().c_str());
            // Nothing more can happen headless; a window keeps the message up until closed.
            if (headless) runtime->requestQuit();
        }
        if (!startComponentsShown && loadingShown && runner->loadingScreen() == nullptr && runner->systemController() != nullptr &&
            !runner->failed()) {
            startComponentsShown = true;
            std::printf("start components: %.0f ms, frame %llu\n", secondsSinceStart() * 1000,
                        static_cast<unsigned long long>(runtime->loop().frameCount() + 1));
        }
        // Not while the loading screen is up: it takes every touch itself.
        if (!mapShown && runner->systemController() != nullptr && runner->loadingScreen() == nullptr &&
            wsp::LevelTransitionTimes::mapTakesTouches(*runner)) {
            mapShown = true;
            std::printf("map takes touches: %.0f ms, frame %llu\n", secondsSinceStart() * 1000,
                        static_cast<unsigned long long>(runtime->loop().frameCount() + 1));
        }
    });

    // The script's inputs go into SDL's queue the frame before theirs, so the loop's own event
    // pump delivers them as it does a player's; shots and quits follow the drawn frame.
    std::size_t nextInput = 0, nextAfter = 0;
    // A press and release of the key of that SDL name into SDL's queue; false for no such key.
    auto pushKey = [](const std::string& name) {
        const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
        if (code == SDLK_UNKNOWN) return false;
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = code;
            event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            SDL_PushEvent(&event);
        }
        return true;
    };
    int status = 0;
    auto pushInputs = [&](int frame) {
        if (!script) return;
        const auto& entries = script->entries();
        for (; nextInput < entries.size() && entries[nextInput].frame <= frame; ++nextInput) {
            const wsp::InputScript::Entry& e = entries[nextInput];
            SDL_Event event{};
            if (e.kind == wsp::InputScript::Kind::Tap) {
                for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                    event = SDL_Event{};
                    event.type = type;
                    event.button.button = SDL_BUTTON_LEFT;
                    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                    event.button.clicks = 1;
                    event.button.x = e.x;
                    event.button.y = e.y;
                    SDL_PushEvent(&event);
                }
            } else if (e.kind == wsp::InputScript::Kind::Key) {
                pushKey(e.text);
            } else if (e.kind == wsp::InputScript::Kind::Size) {
                if (!runtime->loop().resize(e.x, e.y)) std::fprintf(stderr, "wispendale: this backend cannot be resized\n");
            }
        }
    };
    auto afterFrame = [&](int drawn) {
        if (!script) return;
        const auto& entries = script->entries();
        for (; nextAfter < entries.size() && entries[nextAfter].frame <= drawn; ++nextAfter) {
            const wsp::InputScript::Entry& e = entries[nextAfter];
            if (e.kind == wsp::InputScript::Kind::Screenshot) {
                std::string shotError;
                if (!wsp::savePng(runtime->backend().readPixels(), e.text, &shotError)) {
                    std::fprintf(stderr, "wispendale: %s\n", shotError.c_str());
                    status = 1;
                } else {
                    std::printf("screenshot: %s at frame %d\n", e.text.c_str(), e.frame);
                }
            } else if (e.kind == wsp::InputScript::Kind::Quit) {
                runtime->requestQuit();
            }
        }
    };
    if (script) {
        for (const auto& e : script->entries()) {
            if (e.kind == wsp::InputScript::Kind::Key && SDL_GetKeyFromName(e.text.c_str()) == SDLK_UNKNOWN) {
                std::fprintf(stderr, "wispendale: the script names an unknown key \"%s\"\n", e.text.c_str());
                return 2;
            }
        }
        // A script of steps runs until they are done; one of timed inputs only to its last frame.
        if (headless && options.frames < 0 && script->steps().empty()) options.frames = script->lastFrame() + 1;
        // Timed inputs belong to the first run of a process, not to one after a restart.
        if (options.scriptStep == 0) {
            stage.addEventListener(wsp::Runtime::ENTER_FRAME, [&](const wsp::Event&) {
                const int frame = static_cast<int>(runtime->loop().frameCount()) + 1;
                afterFrame(frame - 1);
                pushInputs(frame + 1);
            });
            pushInputs(1);
        }
    }

    // A drag (a tap when both ends are one point) in stage coordinates, into SDL's queue as a
    // player's mouse would put it.
    auto pushDrag = [&](wsp::Point stageFrom, wsp::Point stageTo) {
        const wsp::Matrix toPixels = stage.stageToPixels();
        const wsp::Point from = toPixels.transform(stageFrom), to = toPixels.transform(stageTo);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            const wsp::Point at = type == SDL_MOUSEBUTTONDOWN ? from : to;
            if (type == SDL_MOUSEMOTION) {
                event.motion.x = static_cast<Sint32>(at.x);
                event.motion.y = static_cast<Sint32>(at.y);
                event.motion.state = SDL_BUTTON_LMASK;
            } else {
                event.button.button = SDL_BUTTON_LEFT;
                event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                event.button.clicks = 1;
                event.button.x = static_cast<Sint32>(at.x);
                event.button.y = static_cast<Sint32>(at.y);
            }
            SDL_PushEvent(&event);
        }
    };
    backKey.setTap([&pushDrag](wsp::Point at) { pushDrag(at, at); });
    // The way a player ends the game: the window's close.
    auto pushQuit = [] {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    };

    // --level and --moves: the bot's drags go into SDL's queue as a player's mouse would.
    std::optional<wsp::LevelBot> bot;
    if (!options.level.empty() || !options.moves.empty()) {
        wsp::LevelBot::Options botOptions;
        botOptions.level = options.level;
        botOptions.realSeconds = secondsSinceStart;
        if (!options.moves.empty()) botOptions = *wsp::LevelBot::parseMoves(options.moves, botOptions);
        bot.emplace(botOptions, [](const std::string& json) { std::printf("level end: %s\n", json.c_str()); });
        stage.addEventListener(wsp::Runtime::ENTER_FRAME, [&](const wsp::Event&) {
            wsp::StartupRunner* runner = application.runner();
            if (runner == nullptr || bot->done()) return;
            const std::optional<wsp::LevelBot::Drag> drag = bot->frame(*runner);
            if (bot->unknownLevel()) {
                std::fprintf(stderr, "wispendale: no level \"%s\"\n", options.level.c_str());
                status = 2;
                runtime->requestQuit();
                return;
            }
            if (!bot->refusedMove().empty()) {
                std::fprintf(stderr, "wispendale: %s\n", bot->refusedMove().c_str());
                status = 2;
                runtime->requestQuit();
                return;
            }
            if (bot->unsettled()) {
                std::fprintf(stderr, "wispendale: %s\n", bot->failure().c_str());
                status = 3;
            }
            if (bot->done() && headless && options.frames < 0 && options.moves.size() > 0) runtime->requestQuit();
            if (drag) pushDrag(drag->from, drag->to);
        });
    }

    // The script's steps, played against what is on screen.
    std::optional<wsp::ScriptPlayer> player;
    if (script && !script->steps().empty()) {
        wsp::ScriptPlayer::Host host;
        host.runner = [&] { return application.runner(); };
        host.stage = &stage;
        host.screen = [&, windowDialogsUsed](std::string_view name) -> wsp::DisplayObject* {
            if (name == "dialog") return windowDialogsUsed ? windowDialogs.topView() : nullptr;
            if (name == "intro_movie") {
                wsp::StartupRunner* runner = application.runner();
                wsp::ImageExternalProgressViewer* screen = runner != nullptr ? runner->loadingScreen() : nullptr;
                // The movie's picture, once its first frame is up and a press counts.
                if (screen == nullptr || !screen->movieTakesPresses()) return nullptr;
                return runner->displayRoot().getChildByName(wsp::VideoPlayer::PICTURE_NAME);
            }
            // A house advert while it plays, its close button by name.
            if (name == wsp::HouseAdLayer::NAME) return runtime->stage().getChildByName(wsp::HouseAdLayer::NAME);
            return nullptr;
        };
        host.drag = pushDrag;
        host.key = pushKey;
        // As SDL reports typing: the text in pieces that fit its event, never splitting a character.
        host.type = [](const std::string& text) {
            std::size_t at = 0;
            while (at < text.size()) {
                std::size_t n = std::min<std::size_t>(text.size() - at, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
                while (n > 0 && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
                if (n == 0) break;
                SDL_Event event{};
                event.type = SDL_TEXTINPUT;
                std::memcpy(event.text.text, text.data() + at, n);
                SDL_PushEvent(&event);
                at += n;
            }
        };
        host.screenshot = [&](const std::string& file, std::string* shotError) {
            if (!wsp::savePng(runtime->backend().readPixels(), file, shotError)) return false;
            std::printf("screenshot: %s\n", file.c_str());
            return true;
        };
        host.unsentRecords = [&]() -> std::optional<std::int64_t> {
            if (settings.statisticsServerURL.empty()) return std::nullopt;
            return statistics.sender().unsentCount();
        };
        host.saving = [&] {
            wsp::StartupRunner* runner = application.runner();
            wsp::ISystemController* system = runner != nullptr ? runner->systemController() : nullptr;
            const auto* server =
                system != nullptr ? dynamic_cast<const wsp::DesktopServerController*>(system->serverController()) : nullptr;
            return server != nullptr && server->process() != wsp::DesktopServerController::NO_PROCESS;
        };
        host.savedProfile = [&](std::string* readError) -> std::optional<wsp::Value> {
            const fs::path file = folders.storage() / "state";
            std::string text;
            try {
                text = wsp::FileReader::readText(file, wsp::StateFileText::MAX_BYTES);
            } catch (const std::exception& e) {
                if (readError) *readError = "cannot read " + file.string() + ": " + e.what();
                return std::nullopt;
            }
            wsp::StateFileText::Parsed parsed = wsp::StateFileText::parse(text);
            if (!parsed.valid) {
                if (readError) *readError = file.string() + " does not parse: " + parsed.reason;
                return std::nullopt;
            }
            return std::move(parsed.state);
        };
        host.levelEnd = [](const std::string& json) { std::printf("level end: %s\n", json.c_str()); };
        host.quit = pushQuit;
        host.resize = [&](int width, int height) { return runtime->loop().resize(width, height); };
        host.realSeconds = secondsSinceStart;
        player.emplace(*script, options.scriptStep, std::move(host));
        stage.addEventListener(wsp::Runtime::ENTER_FRAME, [&](const wsp::Event&) {
            if (player->state() != wsp::ScriptPlayer::State::Running) return;
            switch (player->frame()) {
            case wsp::ScriptPlayer::State::Failed:
                std::fprintf(stderr, "wispendale: %s\n", player->failure().c_str());
                status = 4;
                pushQuit();
                break;
            case wsp::ScriptPlayer::State::Finished:
                std::printf("script done\n");
                pushQuit();
                break;
            case wsp::ScriptPlayer::State::Restart:
                std::printf("script restart\n");
                restart.requested = true;
                restart.step = player->nextStep();
                break;
            default:
                break;
            }
        });
    }

    // The waits between the map and a level; after the bot and the script, so a level they open
    // is seen on the frame they open it.
    wsp::LevelTransitionTimes transitions([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    stage.addEventListener(wsp::Runtime::ENTER_FRAME, [&](const wsp::Event&) {
        if (wsp::StartupRunner* runner = application.runner()) {
            transitions.frame(*runner, secondsSinceStart(), runtime->loop().frameCount() + 1);
        }
    });

    application.start();
    std::printf("launch image: %s\n", application.launchImageFile().c_str());
    if (options.frames < 0) {
        runtime->run();
    } else {
        runtime->runFrames(options.frames);
    }
    afterFrame(static_cast<int>(runtime->loop().frameCount()));
    // The save the run's last frames asked for is written now, before anything is taken down,
    // and the player learns whether the disk took it.
    if (wsp::ISystemController* system = application.runner() != nullptr ? application.runner()->systemController() : nullptr) {
        if (auto* server = dynamic_cast<wsp::DesktopServerController*>(system->serverController())) {
            // The player's data was removed: the lock file and the emptied folder go at the end.
            if (server->wiped() && profileLock) profileLock->removeWhenReleased();
            const wsp::DesktopServerController::Finish finish = server->finishSaves();
            if (finish.needed && finish.saved) std::printf("saved at quit\n");
            if (finish.needed && !finish.saved) {
                std::fprintf(stderr, "wispendale: the game could not be saved at quit (%s): %s\n", finish.reason.c_str(),
                             finish.text.c_str());
            }
        }
    }

    if (!options.screenshot.empty()) {
        if (!wsp::savePng(runtime->backend().readPixels(), options.screenshot, &error)) {
            std::fprintf(stderr, "wispendale: %s\n", error.c_str());
            return 1;
        }
    }
    if (status == 2) return status;
    if (application.runner() != nullptr && application.runner()->failed()) {
        std::fprintf(stderr, "wispendale: start-up failed: %s\n", application.runner()->failure().c_str());
        return 1;
    }
    if (restart.requested) restart.temporaryStorage = temporaryStorage.release();
    return status;
}

// The command line of the run that goes on after a restart: the same options, without those
// an earlier restart added, and where to go on from.
std::vector<std::string> restartArguments(int argc, char** argv, const Restart& restart) {
    std::vector<std::string> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == kScriptStepOption || arg == kTemporaryStorageOption) {
            ++i;
            continue;
        }
        args.emplace_back(arg);
    }
    args.emplace_back(kScriptStepOption);
    args.push_back(std::to_string(restart.step));
    if (!restart.temporaryStorage.empty()) {
        args.emplace_back(kTemporaryStorageOption);
        args.push_back(restart.temporaryStorage.string());
    }
    return args;
}

} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // One heap for every thread: pictures decoded on the loader's threads are freed on the display
    // thread, and a heap per thread would keep each one's pages (tens of megabytes at start-up).
    mallopt(M_ARENA_MAX, 1);
#endif
    // From the first moment: a SIGTERM before the loop runs ends the run at its first tick.
    const wsp::QuitSignals quitSignals;
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error)) {
        std::fprintf(stderr, "wispendale: %s\nTry 'wispendale --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Restart restart;
    const int status = runGame(options, restart);
    if (!restart.requested || status != 0) return status;
    // A new process on the same profile, as a player starting the game again: everything of
    // this run is gone by now.
    std::vector<std::string> args = restartArguments(argc, argv, restart);
    std::vector<char*> pointers;
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv("/proc/self/exe", pointers.data());
    std::fprintf(stderr, "wispendale: cannot start again: %s\n", std::strerror(errno));
    if (!restart.temporaryStorage.empty()) {
        std::error_code ec;
        fs::remove_all(restart.temporaryStorage, ec);
    }
    return 1;
}
