#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/StackedWindowRibbons.h"
#include "app/StartupContext.h"
#include "core/ApplicationServices.h"
#include "core/registry/ClassRegistry.h"
#include "core/IStatisticsPreprocessor.h"
#include "core/assets/DesktopAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/progress/ImageExternalProgressViewer.h"
#include "core/progress/ProgressController.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ControllerRegistry.h"
#include "core/registry/ModelRegistry.h"
#include "core/sound/SoundManager.h"
#include "platform/files/Folders.h"
#include "scene/SceneClasses.h"
#include "scene/TrailParticleEffect.h"

namespace wsp {

class ActivityGate;
class CheatKeySystem;
class DialogService;
class InAppBilling;
class IAnimatable;
class DesktopExpansionPackLoader;
class DesktopSoftUpdater;
class IGameClock;
class HttpClient;
class KeyValueStore;
class IRenderBackend;
class ISoundBackend;
class MainThreadQueue;
class ParticlePool;
class Scheduler;
class Sprite;
class Stage;
class StatisticErrorSink;

// Runs the start-up from the native loading screen to the start components, over a stage and a
// scheduler it is given, so a test (or the launcher) drives it frame by frame. It owns what the
// platform application owns in the game: the registries (platform defaults, the platform layers'
// five controllers, then the game's tables), the component manager, the progress controller with
// the loading screen, the asset loader and the sound manager. The entry point and its platform
// application chain take this over; until then this is the start-up's one way in.
//
// The expansion-pack and data-update checks are functions that call back once. By default, with
// a main-thread queue, the runner makes the HTTP client, the "WPDConfig" store and the
// expansion-pack loader (the asset loader asks it for pack files; its check runs first), and the
// data updater when an update host is set (its check runs second); without a queue or a host
// that check calls back at once, so a start without network never waits for one. The saved
// state's store ("server_controller") writes through the application's main-thread queue, or
// through one of the runner's own that the scheduler drains every frame. A main or split configuration that is missing or does not parse, a failing
// state resolver or a fault in the tables stops start-up: the message goes to the log and onto
// the loading screen, and nothing further runs.
class StartupRunner : public IStatisticsPreprocessor {
public:
    static constexpr std::string_view LOG_NAME = "StartupRunner";
    using Check = std::function<void(std::function<void()> done)>;

    struct Config {
        Scheduler* scheduler = nullptr;
        ActivityGate* activity = nullptr;
        Stage* stage = nullptr;
        // Textures are uploaded here; none: size-only textures (headless logic tests).
        IRenderBackend* backend = nullptr;
        ISoundBackend* sounds = nullptr;
        Folders folders{".", "."};
        // The analytics preprocessor; none: the runner's own, which keeps the loading steps.
        IStatisticsPreprocessor* statistics = nullptr;
        std::string userId;
        // The settings fixed at start (platform, service addresses, identifiers, legal links).
        EnvironmentSettings settings;
        BitmapFontPtr font;
        std::string locale = "en_US";
        // The loading screen's pictures and texts.
        TexturePtr launchImage, tipPanel, barBackground, barFiller, button, buttonPressed;
        Value tips, texts;
        Check expansionCheck;
        Check softUpdateCheck;
        // Hosts of the expansion packs and the data updates, each ending in "/"; an empty update
        // host means no data-update check.
        std::string expansionHost;
        std::string updateHost;
        std::string clientVersion;
        // The application's "WPDConfig"; none: the runner opens its own. Two stores over one
        // file would overwrite each other's keys, so an application that has one passes it.
        KeyValueStore* config = nullptr;
        // Resolves the saved state; none: the game's resolver over the desktop resolver.
        std::function<void(ISystemController*, std::function<void()>)> resolveState;
        // Makes the intro movie's player; none: with a main-thread queue the movie plays from the
        // application folder under the loading screen, without one it cannot start.
        VideoPlayerFactory videoPlayer;
        MainThreadQueue* mainQueue = nullptr;
        // The device and monotonic clocks of the game clock; none: the system's.
        const IGameClock* gameClock = nullptr;
        std::function<std::size_t(std::size_t)> random;
        ProgressController::Clock clock;
        // Milliseconds of asset loading per frame on `clock`; 0: one asset per frame (tests).
        std::int64_t loadingBudgetMs = 0;
        // The same while the native loading screen is up, when only its bar and tips move and a
        // frame drawn less often costs the player nothing; 0: `loadingBudgetMs`.
        std::int64_t startLoadingBudgetMs = 0;
        // The engine's seed for every level (a replayable run); none: seeded from the system.
        std::optional<std::uint64_t> sceneSeed;
        // Announces "deactivate" and "activate" as the application leaves and comes back; optional.
        EventDispatcher* runtime = nullptr;
        // Sends an analytics "error" record (error id, stack, text); optional.
        SceneClasses::ReportError reportError;
        // The application's debug switch: cheat words are registered only when it is on.
        bool debugEnabled = false;
        // The native dialogs the game tells the player of what it cannot do; optional.
        DialogService* dialogs = nullptr;
        // The store's in-app billing; none: billing is unsupported.
        InAppBilling* billing = nullptr;
        // The run holds the profile folder's lock: the store may clear what killed runs left.
        bool profileLocked = false;
        // Shows the player a message about the profile: the keys of its title and its text and
        // the values of the text's placeholders; optional.
        std::function<void(const std::string& title, const std::string& text, const Value::Array& values)>
            profileNotice;
        // The native-service mediators of this run, in registration order.
        std::vector<EnvironmentMediatorClass> registeredMediators;
        // Opens a page in the browser (may throw), and ends the run; optional.
        std::function<void(const std::string&)> openUrl;
        std::function<void()> quit;
    };

    explicit StartupRunner(Config config);
    ~StartupRunner() override;
    StartupRunner(const StartupRunner&) = delete;
    StartupRunner& operator=(const StartupRunner&) = delete;

    // Puts the loading screen up and starts the checks; the rest follows on events.
    void start();

    // The runner's own preprocessor: the given user id and a journal of the loading steps.
    std::string getUID() override { return _c.userId; }
    void loading(const std::string& mode) override { _loadingSteps.push_back(mode); }
    const std::vector<std::string>& loadingSteps() const { return _loadingSteps; }

    bool failed() const { return !_failure.empty(); }
    const std::string& failure() const { return _failure; }

    ComponentRegistry& components() { return *_components; }
    ControllerRegistry& controllers() { return *_controllers; }
    ModelRegistry& models() { return *_models; }
    ClassRegistry& classes() { return _classes; }
    ApplicationServices& services() { return _services; }
    ComponentManager& componentManager() { return *_manager; }
    ProgressController& progress() { return *_progress; }
    DesktopAssetLoader& loader() { return *_loader; }
    ImageExternalProgressViewer* loadingScreen() const { return _screen.get(); }
    SoundManager& sound() { return *_sound; }
    Sprite& displayRoot() { return *_appRoot; }
    ISystemController* systemController() const;
    std::string_view logName() const { return LOG_NAME; }

private:
    SystemController::Services systemServices();
    void initTrailParticles(IAssetLoader& loader);
    DesktopServerController::Services serverServices();
    void makeNetworkSide();
    void resolveState(ISystemController* system, std::function<void()> done);
    void initResources();
    void configurationLoaded();
    void prefetchStartTextures();
    void fail(const std::string& message);
    void removeNativeScreen();
    IStatisticsPreprocessor& statistics() { return _c.statistics != nullptr ? *_c.statistics : *this; }

    Config _c;
    StartupContext _context;
    ClassRegistry _classes;
    ApplicationServices _services;
    std::unique_ptr<ComponentRegistry> _components;
    std::unique_ptr<ControllerRegistry> _controllers;
    std::unique_ptr<ModelRegistry> _models;
    std::unique_ptr<ComponentManager> _manager;
    std::unique_ptr<ProgressController> _progress;
    // The asset loader holds the pack loader, so the network side is made before it.
    std::unique_ptr<HttpClient> _http;
    // Without a main-thread queue of the application the saves' file events come through this
    // one, drained every frame by the scheduler.
    std::unique_ptr<MainThreadQueue> _ownQueue;
    std::shared_ptr<IAnimatable> _queuePump;
    std::unique_ptr<IGameClock> _ownClock;
    std::unique_ptr<KeyValueStore> _wpdConfig;
    std::unique_ptr<DesktopExpansionPackLoader> _packs;
    std::unique_ptr<StatisticErrorSink> _errorSink;
    std::unique_ptr<DesktopSoftUpdater> _updater;
    std::unique_ptr<DesktopAssetLoader> _loader;
    std::unique_ptr<StackedWindowRibbons> _ribbons;
    std::unique_ptr<SoundManager> _sound;
    std::unique_ptr<CheatKeySystem> _cheats;
    std::shared_ptr<Sprite> _appRoot;
    std::shared_ptr<Sprite> _nativeLayer;
    std::shared_ptr<ImageExternalProgressViewer> _screen;
    std::shared_ptr<ParticlePool> _particlePool;
    std::unique_ptr<TrailParticleEffect> _trails;
    std::unique_ptr<IBaseController> _systemController;
    std::vector<std::string> _loadingSteps;
    std::string _failure;
    bool _systemControllerMade = false;
    bool _nativeScreenRemoved = false;
    ListenerId _configListener = 0;
    ListenerId _prefetchListener = 0;
    bool _startTexturesPrefetched = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
