/*
 * Takes the game from its launch configuration to a running system controller. The constructor
 * wires the context, registries, component manager, network side, loader, sound and pools, in an
 * order where later objects take pointers to earlier ones. start() puts up the loading screen and
 * runs the expansion check, the soft update check and the screen's own init; the screen's
 * movieComplete callback then starts the configuration load, and its completion makes the system
 * controller. That controller gets its services, saved state and trail effect through callbacks
 * into the runner. The first failure is kept and stops the later steps, and removeNativeScreen()
 * ends the loading phase.
 */
#include "app/StartupRunner.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <exception>

#include "app/RegistrationTables.h"
#include "app/WispendaleApplication.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/components/BaseComponentController.h"
#include "core/events/LoaderEvent.h"
#include "core/progress/VideoPlayer.h"
#include "data/GameData.h"
#include "data/server/SystemGameClock.h"
#include "data/state/DesktopStateResolver.h"
#include "data/state/MigrationGameData.h"
#include "data/state/WispendaleStateResolver.h"
#include "data/state/StateWriteError.h"
#include "data/update/DesktopExpansionPackLoader.h"
#include "data/update/DesktopSoftUpdater.h"
#include "map/MapDataCheck.h"
#include "services/statistics/StatisticErrorSink.h"
#include "core/IStatisticController.h"
#include "map/MapGameData.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/anim/IAnimatable.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/display/Sprite.h"
#include "core/CheatKeySystem.h"
#include "core/DebugAppDisplay.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/particles/ParticlePool.h"
#include "platform/texture/TextureAtlas.h"
#include "scene/Pools.h"

namespace wsp {

namespace {

// An exception_ptr can be read only by throwing it again. A null pointer and an exception not
// derived from std::exception both end as "unknown error".
std::string messageOf(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

} // namespace

namespace {

// Drains a main-thread queue once a frame, for a runner the application gave none.
class QueuePump : public IAnimatable {
public:
    explicit QueuePump(MainThreadQueue& queue) : _queue(queue) {}
    // The elapsed time does not matter: what is queued is run at every frame.
    void advanceTime(double) override { _queue.drain(); }

private:
    // Not owned. The runner's destructor takes the pump off the scheduler before the queue goes.
    MainThreadQueue& _queue;
};

} // namespace

StartupRunner::StartupRunner(Config config) : _c(std::move(config)) {
    // After this block the game clock pointer is set, which serverServices() relies on when it
    // dereferences it.
    if (_c.gameClock == nullptr) {
        _ownClock = std::make_unique<SystemGameClock>();
        _c.gameClock = _ownClock.get();
    }
    _context.scheduler = _c.scheduler;
    // Handed over as a function because the HTTP client and the config store it reads are made
    // only further down.
    _context.serverServices = [this] { return serverServices(); };
    _context.serverMade = [this](DesktopServerController& server) {
        if (_c.profileLocked) server.removeStaleTemporaries();
        server.setSaveFailed([this](const std::string& reason, const std::string& text) {
            // The reason becomes part of the text's key: a reason "full" would look up
            // "save_failed_full_text", with the message as its value.
            if (_c.profileNotice) _c.profileNotice("save_failed_title", "save_failed_" + reason + "_text", {Value(text)});
        });
    };
    _context.statistics = &statistics();
    _context.settings = _c.settings;
    _context.font = _c.font;
    _context.locales->locale = _c.locale;
    _context.systemServices = [this] { return systemServices(); };
    _context.classes = &_classes;
    // The context gets the address now, while the fields of _services are filled in below; a
    // factory that reads them must run after that.
    _context.services = &_services;
    _context.sceneSeed = _c.sceneSeed;
    _context.runtime = _c.runtime;
    _context.reportError = _c.reportError;
    _context.dialogs = _c.dialogs;
    _context.billing = _c.billing;
    _context.registeredMediators = _c.registeredMediators;
    _context.openUrl = _c.openUrl;
    _context.profileNotice = _c.profileNotice;
    _context.quit = _c.quit;
    _context.debugEnabled = _c.debugEnabled;

    // Platform defaults at the registries' first use, then the platform layers, then the game.
    RegistrationTables::Registries registries = RegistrationTables::makeRegistries(_context);
    _components = std::move(registries.components);
    _controllers = std::move(registries.controllers);
    _models = std::move(registries.models);

    // The sound manager is made later in this constructor, since it needs the loader. The callback
    // therefore tests _sound at each call and stays silent until then.
    _manager = std::make_unique<ComponentManager>(*_components, *_c.scheduler, *_c.activity, *_c.stage,
                                                  [this](const std::string& id) {
                                                      if (_sound) _sound->playSound(id);
                                                  });
    ProgressController::Services progress;
    progress.componentManager = _manager.get();
    progress.removeNativeScreen = [this] { removeNativeScreen(); };
    progress.clock = _c.clock;
    _progress = std::make_unique<ProgressController>(std::move(progress));
    _context.progress = _progress.get();

    RegistrationTables::registerPlatformApplicationControllers(*_controllers, _context);

    // Must come before the loader and before the context's config is set: it makes the pack loader
    // that the asset loader takes, and may make the config store itself.
    makeNetworkSide();
    _context.config = _c.config;
    // Callbacks that can outlast the runner hold this weak pointer and return when it has expired,
    // before they touch any member.
    std::weak_ptr<int> alive = _alive;
    _loader = std::make_unique<DesktopAssetLoader>(*_c.scheduler, _c.backend, _c.folders, std::string(), _packs.get(),
                                                   _c.sounds, _progress.get(), [this, alive](std::exception_ptr error) {
                                                       if (alive.expired()) return;
                                                       // Once the game is up, a file that cannot be loaded
                                                       // fails only its own load (a level's, say).
                                                       if (_nativeScreenRemoved) {
                                                           log(*this, messageOf(error));
                                                       } else {
                                                           fail("Start-up stopped: " + messageOf(error));
                                                       }
                                                   });
    // A positive start budget wins, otherwise the general one serves: 0 and 8 give 8. If neither
    // is positive, or there is no clock, the loader's budget is left as it is.
    const std::int64_t startBudget = _c.startLoadingBudgetMs > 0 ? _c.startLoadingBudgetMs : _c.loadingBudgetMs;
    if (startBudget > 0 && _c.clock) _loader->core().setFrameBudget(startBudget, _c.clock);
    _ribbons = std::make_unique<StackedWindowRibbons>(*_manager, *_components, *_loader);
    // The sound manager's repeat gaps run on the same clock as the progress log.
    const std::int64_t started = _c.clock ? _c.clock() : 0;
    // Time counts from this point: a clock at 5000 now and at 5250 later gives 250.0. Without a
    // clock the time stays at 0.0.
    _sound = std::make_unique<SoundManager>(*_c.scheduler, *_loader, [this, started] {
        return _c.clock ? static_cast<double>(_c.clock() - started) : 0.0;
    });

    _services.componentManager = _manager.get();
    _services.loader = _loader.get();
    // Layouts name the game's font; it comes with the run, not with the pack's queue.
    if (_c.font) _loader->core().addFont("marvin_bitmap", _c.font);
    _services.sound = _sound.get();
    _services.statistics = &statistics();
    _services.scheduler = _c.scheduler;
    _services.stage = _c.stage;
    _services.progressController = _progress.get();
    _services.classes = &_classes;
    if (_c.stage != nullptr) {
        _cheats = std::make_unique<CheatKeySystem>(*_c.stage, _c.debugEnabled);
        _services.cheats = _cheats.get();
    }
    // One set of field pools for the run, made by name like the level flow's other classes.
    _services.pools = _classes.create<Pools, ApplicationServices&>("Pools", _services);

    // A local object that ends with the constructor, so whatever init() leaves behind has to rest
    // on the context and not on this object.
    WispendaleApplication game(_context);
    game.init();

    _appRoot = std::make_shared<Sprite>();
    _appRoot->setName("ApplicationViewer");
    _nativeLayer = std::make_shared<Sprite>();
    _nativeLayer->setName("native_layer");
    _c.stage->addChild(_appRoot);
    // Added after the application's root, so the loading screen is drawn above the game.
    _c.stage->addChild(_nativeLayer);
}

// Trails are optional: a missing atlas or a failed preparation is logged, _services.trails is left
// as it was and start-up goes on.
void StartupRunner::initTrailParticles(IAssetLoader& loader) {
    std::shared_ptr<const TextureAtlas> atlas = loader.getTextureAtlas("particles");
    if (!atlas) {
        log("StartupRunner", "no \"particles\" atlas: the game runs without trails");
        return;
    }
    // The random source reads the pools at each call and falls back to 0.5 without them.
    auto trails = std::make_unique<TrailParticleEffect>(*_c.scheduler, _particlePool, [this] {
        return _services.pools ? _services.pools->random() : 0.5;
    });
    try {
        trails->init(*atlas);
    } catch (const std::exception& error) {
        log("StartupRunner", "trail particles not prepared:", error.what());
        return;
    }
    // Published only after init() has succeeded. An effect whose preparation threw is freed with
    // the local pointer, and nobody gets to see it.
    _trails = std::move(trails);
    _services.trails = _trails.get();
}

// The order of the steps matters, because the parts hold raw pointers to one another: users go
// first, then what they use. Every step tests its object, since a run may end before some of them
// were made.
StartupRunner::~StartupRunner() {
    if (_queuePump) _c.scheduler->remove(_queuePump.get());
    // The inspector puts what it outlined back while the screens are still there.
    _services.debugDisplay.reset();
    // A level still on screen ends first, while the pools, the statistics and the profile it
    // reports to are all still there.
    if (_manager) {
        if (const auto game = _manager->takeController("component_game")) game->destruct();
    }
    // The field pools hold views over the loader's textures, so they go before the loader.
    _services.pools.reset();
    // The shared raw pointer is cleared before its owner frees the effect.
    _services.trails = nullptr;
    _trails.reset();
    // An id of 0 means that no listener is registered; configurationLoaded() sets both ids back to
    // 0 when it removes them itself.
    if (_loader && _configListener != 0) _loader->removeEventListener(LoaderEvent::LOADING_COMPLETE, _configListener);
    if (_loader && _prefetchListener != 0) _loader->removeEventListener(LoaderEvent::LOADING_PROGRESS, _prefetchListener);
    // The system controller unhooks from the loader, so it goes first.
    _systemController.reset();
    if (_screen) _screen->dispose();
    // The stage belongs to the application and outlives the runner's two layers, so they are taken
    // off it here.
    if (_appRoot) _appRoot->removeFromParent();
    if (_nativeLayer) _nativeLayer->removeFromParent();
}

// Makes the HTTP client, the config store, the pack loader and the updater. Without a main-thread
// queue none of them exists: their pointers are passed on as null, and start() skips the checks
// the configuration did not supply.
void StartupRunner::makeNetworkSide() {
    if (_c.mainQueue == nullptr) return;
    _http = std::make_unique<HttpClient>(*_c.mainQueue);
    _context.http = _http.get();
    // A store given by the application is used as it is; only without one is an own store opened
    // in the storage folder. Either way _c.config points to the one in use.
    if (_c.config == nullptr) {
        _wpdConfig = std::make_unique<KeyValueStore>(_c.folders.storage(), "WPDConfig");
        _c.config = _wpdConfig.get();
    }
    DesktopExpansionPackLoader::Services packs{*_c.scheduler, *_c.mainQueue, *_http, *_c.config, _c.folders,
                                               _c.expansionHost, _c.clientVersion, _c.texts, _c.locale, nullptr,
                                               _progress.get(),
                                               [this](const std::string& name) { statistics().loading(name); }};
    _packs = std::make_unique<DesktopExpansionPackLoader>(std::move(packs));
    // A check set in the configuration wins over the built-in one, here and for the soft update
    // below.
    if (!_c.expansionCheck) {
        _c.expansionCheck = [this](std::function<void()> done) { _packs->check(std::move(done)); };
    }
    // With an empty host no updater is made, and only a check from the configuration can run.
    if (!_c.updateHost.empty()) {
        DesktopSoftUpdater::Services update{*_c.scheduler, *_c.mainQueue, *_http, *_c.config, _c.folders.storage(),
                                            _c.updateHost, _c.clientVersion, _progress.get(), {}, {}};
        update.softUpdateVersion = [this](int version) { statistics().softUpdateVersion(version); };
        // An update is installed only when its data, over the installed data, passes the check.
        update.checkUpdate = [application = _c.folders.application()](const std::filesystem::path& unpacked) {
            return MapDataCheck::message(MapDataCheck::checkFiles({unpacked, application}));
        };
        _updater = std::make_unique<DesktopSoftUpdater>(std::move(update));
        if (!_c.softUpdateCheck) {
            _c.softUpdateCheck = [this](std::function<void()> done) { _updater->check(std::move(done)); };
        }
    }
}

// Collects what the migration needs, lets the resolver settle the saved state and tells the player
// if the profile was started over. It runs only when the configuration brings no resolver of its
// own.
void StartupRunner::resolveState(ISystemController* system, std::function<void()> done) {
    // The migration reads the level chain, quests, chapters and scenarios of the game data, which
    // is read by now.
    MigrationGameData game;
    if (SystemData* root = system != nullptr ? system->systemData() : nullptr) {
        // The map's game data supplies the full migration set, so it is tried first. Plain game
        // data gives only the levels, and with neither, or with no system, the set stays empty.
        if (const auto* map = dynamic_cast<const MapGameData*>(&root->game())) {
            game = map->migrationData();
        } else if (const auto* data = dynamic_cast<const GameData*>(&root->game())) {
            game.levels = &data->getLevelPrototypesCollection();
        }
    }
    DesktopStateResolver base(_c.folders);
    WispendaleStateResolver resolver(base, game);
    resolver.resolveState(system, std::move(done), {}, {});
    // Read right after the call, while the local resolver still exists, so it reports only what
    // was decided by the time resolveState() returned.
    if (base.startedOver() && _c.profileNotice) {
        _c.profileNotice("profile_started_over_title", "profile_started_over_text",
                         {Value(_c.folders.storage().string())});
    }
}

// Builds the bundle for the server controller when the context's function is called. The queue and
// the error sink are made at the first need and reused on later calls.
DesktopServerController::Services StartupRunner::serverServices() {
    MainThreadQueue* queue = _c.mainQueue;
    if (queue == nullptr) {
        // The inner test keeps a second call from adding another queue and another pump. The pump
        // is what makes work posted to this queue run at all, once a frame.
        if (!_ownQueue) {
            _ownQueue = std::make_unique<MainThreadQueue>();
            _queuePump = std::make_shared<QueuePump>(*_ownQueue);
            _c.scheduler->add(_queuePump);
        }
        queue = _ownQueue.get();
    }
    // An empty time or removal address switches that service off: the device clock serves, a
    // removal fails. The removal names the player by the analytics uid.
    if (!_errorSink) {
        // The sink is made before the system controller can be reached, so it looks the statistic
        // controller up at each use and gets null until there is one.
        _errorSink = std::make_unique<StatisticErrorSink>([this]() -> IStatisticController* {
            ISystemController* system = systemController();
            return system != nullptr ? system->statisticController() : nullptr;
        });
    }
    // The fields are filled by position, so this order has to match the declaration of the struct.
    // The HTTP client is null when there is no network side.
    return DesktopServerController::Services{*_c.gameClock,
                                             *queue,
                                             *_c.scheduler,
                                             _c.folders.storage(),
                                             _http.get(),
                                             _c.config,
                                             _errorSink.get(),
                                             _c.activity,
                                             _c.settings.serverForCheckTimeUrl,
                                             _c.settings.gdprRemoveDataServerURL,
                                             statistics().getUID(),
                                             _c.settings.platform};
}

// Null until configurationLoaded() has stored the controller, so callers have to test the result.
ISystemController* StartupRunner::systemController() const {
    return _systemController ? _systemController->asSystemController() : nullptr;
}

// Most of the bundle is raw pointers to the runner's members, so the system controller must not
// outlive them; the destructor resets it explicitly.
SystemController::Services StartupRunner::systemServices() {
    SystemController::Services s;
    s.controllers = _controllers.get();
    s.models = _models.get();
    s.components = _components.get();
    s.loader = _loader.get();
    s.statistics = &statistics();
    s.progress = _progress.get();
    s.componentManager = _manager.get();
    s.componentOptions.locale = _c.locale;
    s.componentOptions.services = &_services;
    s.displayRoot = _appRoot.get();
    s.stage = _c.stage;
    s.scheduler = _c.scheduler;
    s.sound = _sound.get();
    s.particlePool = &_particlePool;
    s.initTrailParticles = [this](IAssetLoader& loader) { initTrailParticles(loader); };
    std::weak_ptr<int> alive = _alive;
    s.fail = [this, alive](const std::string& message) {
        if (!alive.expired()) fail(message);
    };
    s.resolveState = [this, alive](ISystemController* system, std::function<void()> done) {
        try {
            // A resolver from the configuration replaces the built-in one entirely, the notice
            // about a profile started over included.
            if (_c.resolveState) {
                _c.resolveState(system, std::move(done));
                return;
            }
            resolveState(system, std::move(done));
        } catch (const StateWriteError& error) {
            if (!alive.expired()) fail(std::string("The saved state cannot be written: ") + error.what());
        } catch (const std::exception& error) {
            if (!alive.expired()) fail(std::string("The saved state cannot be read: ") + error.what());
        }
    };
    return s;
}

void StartupRunner::start() {
    ImageExternalProgressViewer::Resources r;
    r.background = _c.launchImage;
    r.tipPanel = _c.tipPanel;
    r.barBackground = _c.barBackground;
    r.barFiller = _c.barFiller;
    r.tips = _c.tips;
    r.texts = _c.texts;
    r.button = _c.button;
    r.buttonPressed = _c.buttonPressed;
    // A "state" entry in the storage folder is taken as the sign of an earlier run, for which the
    // movie counts as watched.
    r.movieWatched = Files::exists(_c.folders.storage() / "state");
    std::weak_ptr<int> alive = _alive;
    // This callback is what starts the resource loading; until the screen calls it, neither of the
    // loader's start listeners is registered.
    r.movieComplete = [this, alive] {
        if (!alive.expired()) initResources();
    };
    r.loadingStep = [this](const std::string& mode) { statistics().loading(mode); };
    ImageExternalProgressViewer::Services s;
    s.scheduler = _c.scheduler;
    s.font = _c.font;
    s.locale = _c.locale;
    s.random = _c.random;
    s.videoPlayer = _c.videoPlayer;
    // The built-in player needs the main-thread queue, so without one, and with none configured,
    // the screen gets no player.
    if (!s.videoPlayer && _c.mainQueue != nullptr) {
        s.videoPlayer = [this](const std::string& path, std::function<void()> done) -> std::unique_ptr<IVideoPlayer> {
            VideoPlayer::Services video;
            video.queue = _c.mainQueue;
            video.backend = _c.backend;
            video.stage = _c.stage;
            video.container = _appRoot.get();
            video.folder = _c.folders.application();
            return std::make_unique<VideoPlayer>(video, path, std::move(done));
        };
    }
    // The screen has to be in place before the checks start, because a check may finish at once
    // and the last step of the chain calls the screen.
    _screen = std::make_shared<ImageExternalProgressViewer>(*_c.stage, std::move(r), std::move(s));
    _nativeLayer->addChild(_screen);
    _progress->setExternalProgressViewer(_screen.get());

    auto softUpdateComplete = [this, alive] {
        if (!alive.expired() && _screen) _screen->init();
    };
    // The checks run one after the other, each going on only through its completion callback. A
    // check that is not set counts as done, so with neither the screen's init runs before start()
    // returns.
    auto expansionsUpdateComplete = [this, alive, softUpdateComplete] {
        if (alive.expired()) return;
        if (_c.softUpdateCheck) {
            _c.softUpdateCheck(softUpdateComplete);
        } else {
            softUpdateComplete();
        }
    };
    if (_c.expansionCheck) {
        _c.expansionCheck(expansionsUpdateComplete);
    } else {
        expansionsUpdateComplete();
    }
}

// Listeners are added before the loader's init() so that no event raised during it is missed.
// After a failure nothing is loaded.
void StartupRunner::initResources() {
    if (failed()) return;
    statistics().loading("start_main_config_loading");
    _configListener =
        _loader->addEventListener(LoaderEvent::LOADING_COMPLETE, [this](const Event&) { configurationLoaded(); });
    // The start's textures decode while the configuration that lists them waits for its
    // completion, instead of after it.
    _prefetchListener = _loader->addEventListener(LoaderEvent::LOADING_PROGRESS, [this](const Event& e) {
        // Only full progress counts: 0.4 is passed over, 1 starts the prefetch, and the flag keeps
        // a second report of 1 from starting it again.
        if (e.data().asNumber() < 1 || _startTexturesPrefetched) return;
        _startTexturesPrefetched = true;
        prefetchStartTextures();
    });
    _loader->init();
}

// Only saves time. A missing or malformed configuration makes it return quietly, because
// configurationLoaded() is the place that reports a bad main configuration.
void StartupRunner::prefetchStartTextures() {
    const Value* mainConfig = _loader->getObject("main_config");
    if (mainConfig == nullptr || !mainConfig->isObject()) return;
    const Value& list = (*mainConfig)["environment"]["urls"]["textures"];
    if (!list.isArray()) return;
    std::vector<std::string> textures;
    for (const Value& entry : list.asArray()) {
        // Entries without a text under "texture" are skipped: from {"texture": "a"}, {"other": 1}
        // and "b" only "a" is prefetched.
        if (entry.isObject() && entry["texture"].isString()) textures.push_back(entry["texture"].asString());
    }
    _loader->prefetchTextures(textures);
}

// Checks the two configuration objects and then makes and starts the system controller, once per
// run.
void StartupRunner::configurationLoaded() {
    if (_systemControllerMade || failed()) return;
    // Set before any work, so another completion event cannot make a second controller, not even
    // when the steps below fail.
    _systemControllerMade = true;
    statistics().loading("end_main_config_loading");
    // The loader serves the rest of the run too, and its later loads must not come back here.
    _loader->removeEventListener(LoaderEvent::LOADING_COMPLETE, _configListener);
    _configListener = 0;
    _loader->removeEventListener(LoaderEvent::LOADING_PROGRESS, _prefetchListener);
    _prefetchListener = 0;
    // A split file that parses but holds no groups only leaves the player without a group.
    const Value* mainConfig = _loader->getObject("main_config");
    if (mainConfig == nullptr || !mainConfig->isObject()) {
        fail("Start-up stopped: data/main_config.json is not a JSON object");
        return;
    }
    if (_loader->getObject("split_config") == nullptr) {
        fail("Start-up stopped: data/split_config.json was not loaded");
        return;
    }
    try {
        _systemController = _controllers->getController("system_controller", nullptr);
        ISystemController* system = _systemController->asSystemController();
        // Thrown only to reach the handler below, so every problem in this block ends in the same
        // fail() path.
        if (system == nullptr) throw std::logic_error("the controller under 'system_controller' is no system controller");
        // Runs after the controller has been stored, so callbacks that ask systemController()
        // during init() already find it.
        system->init();
    } catch (const std::exception& error) {
        fail(std::string("Start-up stopped: ") + error.what());
    }
}

// Keeps the first message only: later ones are neither stored, logged nor shown, so the cause is
// not covered by its consequences. With the loading screen gone the message just goes to the log.
void StartupRunner::fail(const std::string& message) {
    if (failed()) return;
    _failure = message;
    log(*this, message);
    if (_screen) _screen->showError(message);
}

void StartupRunner::removeNativeScreen() {
    // From now on the loader's error callback logs a failed file instead of stopping the start-up.
    _nativeScreenRemoved = true;
    // From here loads share their frames with the game's own animations.
    if (_loader && _c.clock) _loader->core().setFrameBudget(_c.loadingBudgetMs, _c.clock);
    // The screen's removal disposes it.
    if (_screen) _screen->dispose();
    _nativeLayer->removeChildren();
    // Drops the runner's own reference; fail() and the destructor test for null and then leave the
    // screen alone.
    _screen.reset();
    // Nothing shows the loading screen's pictures again: their uploads go (the launch image
    // alone is a few megabytes of texture for the rest of the run).
    _c.launchImage.reset();
    _c.tipPanel.reset();
    _c.barBackground.reset();
    _c.barFiller.reset();
    _c.button.reset();
    _c.buttonPressed.reset();
#if defined(__GLIBC__)
    // The loading's decoded pictures and the screen's uploads are freed by now, but the allocator
    // keeps the pages; once, here, they go back (a fixed mmap threshold would do it for every
    // large block, at a page-fault cost on every frame that allocates one).
    malloc_trim(0);
#endif
}

} // namespace wsp
