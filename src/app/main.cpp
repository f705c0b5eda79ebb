// The desktop launcher: the entry point of the game. It makes the runtime, the platform
// application chain and its native services, and runs the loop.
//   wispendale [--headless] [--backend window|offscreen|software|auto] [--frames N]
//              [--screenshot FILE] [--size WIDTHxHEIGHT] [--storage DIR] [--data DIR]
//              [--consent accept|learn|close|wait]
// --storage and --data replace the per-user storage folder and the application folder, for tests.
// --consent answers the consent dialog with the scripted fake instead of a message box (the
// default of headless runs is accept); learn and close first take that option, then accept.
// Headless runs print the start-up's milestones and analytics records on standard output.
#include <SDL_keycode.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "app/DesktopApplication.h"
#include "app/DesktopStatisticsPreprocessor.h"
#include "app/EmbedResources.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/sound/PlatformSoundBackend.h"
#include "platform/app/Runtime.h"
#include "platform/files/Folders.h"
#include "platform/native/DeviceInfo.h"
#include "platform/native/DialogService.h"
#include "platform/native/UncaughtErrors.h"
#include "platform/native/UrlOpener.h"
#include "platform/render/PngIO.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/BitmapFont.h"

namespace {

struct Options {
    wsp::RenderBackendKind backend = wsp::RenderBackendKind::Window;
    int frames = -1; // until the window closes
    std::string screenshot;
    int width = 1024;
    int height = 650;
    std::string storage;
    std::string data;
    std::string consent; // empty: the message box (window) or accept (headless)
};

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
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
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192) {
                return error = "--size needs WIDTHxHEIGHT, each 64 to 8192", false;
            }
        } else if (arg == "--storage" || arg == "--data") {
            const char* v = value();
            if (!v || *v == '\0') return error = std::string(arg) + " needs a folder", false;
            (arg == "--storage" ? o.storage : o.data) = v;
        } else if (arg == "--consent") {
            const char* v = value();
            const std::string_view c = v ? v : "";
            if (c != "accept" && c != "learn" && c != "close" && c != "wait") {
                return error = "--consent needs accept, learn, close or wait", false;
            }
            o.consent = c;
        } else {
            return error = "unknown option " + std::string(arg), false;
        }
    }
    if (o.backend != wsp::RenderBackendKind::Window && o.frames < 0) o.frames = 1;
    if (o.backend != wsp::RenderBackendKind::Window && o.consent.empty()) o.consent = "accept";
    return true;
}

// A user id of 16 decimal digits, kept in the store; its last digit picks the split group.
std::string userId(wsp::KeyValueStore& config, std::mt19937_64& random) {
    const std::string& stored = config.get("statistics_uid").asString();
    if (stored.size() == 16) return stored;
    std::string id;
    for (int i = 0; i < 16; ++i) id += static_cast<char>('0' + (i == 0 ? 1 + random() % 9 : random() % 10));
    config.set("statistics_uid", id);
    config.flush();
    return id;
}

// The scripted dialog's answers for --consent: learn and close take their option once.
class ConsentAnswers {
public:
    explicit ConsentAnswers(std::string mode) : _mode(std::move(mode)) {}
    void answer(wsp::ScriptedDialogService& dialogs) {
        std::shared_ptr<wsp::Alert> alert = dialogs.current();
        if (!alert) return;
        if (alert.get() != _reported) {
            _reported = alert.get();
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
    const wsp::Alert* _reported = nullptr;
    bool _detour = false;
};

} // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error)) {
        std::fprintf(stderr, "wispendale: %s\n", error.c_str());
        return 2;
    }
    const bool headless = options.backend != wsp::RenderBackendKind::Window;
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
    auto runtime = wsp::Runtime::create(config, &error);
    if (!runtime) {
        std::fprintf(stderr, "wispendale: %s\n", error.c_str());
        return 1;
    }
    auto secondsSinceStart = [processStart] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
    };
    std::mt19937_64 random(std::random_device{}());

    wsp::KeyValueStore store(folders.storage(), "WPDConfig");
    wsp::DesktopStatisticsPreprocessor statistics(store, userId(store, random), [headless](const wsp::Value& record) {
        // No collector is set up for desktop builds yet; headless runs show what would go out.
        if (headless) std::printf("analytics: %s\n", record.toJson().c_str());
    });
    wsp::UrlOpener urls;
    wsp::SdlDialogService messageBoxes(runtime->mainQueue());
    wsp::ScriptedDialogService scripted;
    ConsentAnswers answers(options.consent);
    wsp::SoundMixer mixer(runtime->mainQueue(), headless);
    wsp::PlatformSoundBackend sounds(mixer);

    wsp::Application::Services s;
    s.runner.scheduler = &runtime->scheduler();
    s.runner.activity = &runtime->activity();
    s.runner.stage = &runtime->stage();
    s.runner.backend = &runtime->backend();
    s.runner.sounds = mixer.available() ? &sounds : nullptr;
    s.runner.folders = folders;
    s.runner.mainQueue = &runtime->mainQueue();
    s.runner.config = &store;
    s.runner.clock = [secondsSinceStart] { return static_cast<std::int64_t>(secondsSinceStart() * 1000); };
    const std::string fonts = (folders.application() / "fonts").string();
    s.runner.font = wsp::BitmapFont::fromFiles(runtime->backend(), fonts, "MarvinRound", &error);
    if (!s.runner.font) s.runner.font = wsp::BitmapFont::fromFiles(runtime->backend(), fonts, "marvin_bitmap", &error);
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
    m.dialogs = options.consent.empty() ? static_cast<wsp::DialogService*>(&messageBoxes) : &scripted;
    m.config = &store;
    m.openUrl = [&urls, headless](const std::string& url) {
        if (headless) {
            std::printf("open url: %s\n", url.c_str());
        } else {
            urls.open(url);
        }
    };
    if (!headless) m.keepScreenAwake = [](bool awake) { wsp::DeviceInfo::keepScreenAwake(awake); };
    m.privacyPolicyAndTermsOfUseLink = "https://wispendale.example/wpd_pp_tou";
    m.loadingStrings = wsp::EmbedResources::loadingStrings();
    m.loadingPhrases = wsp::EmbedResources::loadingPhrases();
    m.languages = wsp::DeviceInfo::preferredLanguages(wsp::Folders::processEnvironment());
    m.version = wsp::DeviceInfo::applicationVersion();

#ifdef NDEBUG
    constexpr bool kDebugBuild = false;
#else
    constexpr bool kDebugBuild = true;
#endif
    wsp::DesktopApplication application(std::move(s), std::move(m), kDebugBuild);

    errors.install(*runtime);
    errors.addEventListener(wsp::UncaughtErrors::UNCAUGHT_ERROR,
                            [&](const wsp::Event& e) { application.handler_uncaughtError(e.data()); });
    runtime->addEventListener(wsp::Runtime::DEACTIVATE,
                              [&](const wsp::Event&) { application.application_stateDeactivateHandler(); });
    runtime->addEventListener(wsp::Runtime::ACTIVATE,
                              [&](const wsp::Event&) { application.application_stateActivateHandler(); });
    wsp::Stage& stage = runtime->stage();
    stage.addEventListener(wsp::Runtime::KEY_DOWN, [&](const wsp::Event& e) {
        if (e.data()["keyCode"].asInt() == SDLK_ESCAPE) runtime->requestQuit();
    });

    // Milestones: each checked at the start of a frame, so the state it names has been drawn.
    bool loadingShown = false, startComponentsShown = false, failureShown = false;
    stage.addEventListener(wsp::Runtime::ENTER_FRAME, [&](const wsp::Event&) {
        if (!options.consent.empty()) answers.answer(scripted);
        wsp::StartupRunner* runner = application.runner();
        if (runner == nullptr) return;
        if (!loadingShown && runner->loadingScreen() != nullptr) {
            loadingShown = true;
            std::printf("loading screen: %.0f ms\n", secondsSinceStart() * 1000);
        }
        if (!failureShown && runner->failed()) {
            failureShown = true;
            std::printf("start-up failed: %s\n", runner->failure().c_str());
        }
        if (!startComponentsShown && loadingShown && runner->loadingScreen() == nullptr && runner->systemController() != nullptr &&
            !runner->failed()) {
            startComponentsShown = true;
            std::printf("start components: %.0f ms\n", secondsSinceStart() * 1000);
        }
    });

    application.start();
    std::printf("launch image: %s\n", application.launchImageFile().c_str());
    if (options.frames < 0) {
        runtime->run();
    } else {
        runtime->runFrames(options.frames);
    }

    if (!options.screenshot.empty()) {
        if (!wsp::savePng(runtime->backend().readPixels(), options.screenshot, &error)) {
            std::fprintf(stderr, "wispendale: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
