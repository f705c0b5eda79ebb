/*
 * Runs start-up as a chain of steps, each of which leads to the next. The constructor reads the
 * configuration and makes the early controllers; init() queues the assets and starts the loader.
 * Its completion leads through assetsLoaded(), initGame() and stateResolved() to the game
 * controller, and gameControllerInited() then shows the first components. One-shot flags keep a
 * step from running twice, guarded() passes exceptions to the fail handler when there is one, and
 * the _alive token tells late callbacks whether the controller still exists.
 */
#include "core/startup/SystemController.h"

#include <exception>
#include <stdexcept>

#include "core/IBankController.h"
#include "core/IEnvironmentController.h"
#include "core/IGameController.h"
#include "core/IProgressController.h"
#include "core/IPurchaseController.h"
#include "core/ISegmentationController.h"
#include "core/IStatisticController.h"
#include "core/IStatisticsPreprocessor.h"
#include "core/BaseEnvironmentCommand.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/IAssetLoader.h"
#include "core/events/LoaderEvent.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ControllerRegistry.h"
#include "core/registry/ModelRegistry.h"
#include "core/sound/SoundManager.h"
#include "platform/anim/Scheduler.h"
#include "platform/particles/ParticlePool.h"

namespace wsp {

namespace {

constexpr char ASSETS_LOADING_PROCESS[] = "loading_assets";
constexpr char LAYOUT_EXTENSION[] = ".json";

// The controller under key seen through the interface start-up calls it by. A registration of
// another type is a fault of the tables, reported at once rather than at the first call.
template <class T>
T* typed(IBaseController* controller, std::string_view key) {
    auto* result = dynamic_cast<T*>(controller);
    if (result == nullptr) {
        throw std::logic_error("SystemController: the controller under '" + std::string(key) +
                               "' does not have the interface start-up needs");
    }
    return result;
}

} // namespace

SystemController::SystemController(IBaseController*, Services services)
    : BaseController(nullptr), _s(std::move(services)) {
    // An unregistered key already throws inside getModel(), so a null result here means a model of
    // another type.
    _systemData = std::dynamic_pointer_cast<SystemData>(_s.models->getModel("system_data"));
    if (!_systemData) throw std::logic_error("SystemController: the model under 'system_data' is not a SystemData");

    const Value* mainConfig = _s.loader->getObject("main_config");
    // A missing configuration object is read as an empty Value and does not stop start-up at this
    // point.
    _systemData->readExternal(mainConfig != nullptr ? *mainConfig : Value());
    const Value* splitConfig = _s.loader->getObject("split_config");
    // The split is applied before any controller is made, and queueAssets() later takes the
    // tutorial file prefix from it.
    _systemData->processSplit(modelKey(), splitConfig != nullptr ? *splitConfig : Value(),
                              _s.statistics != nullptr ? _s.statistics->getUID() : std::string());

    loadingStep("init_server_controller");
    _serverController = make("server_controller");
    loadingStep("init_enviropment_controller");
    _environmentController = make("environment_controller");
    // The typed pointer is a non-owning view of the object held by the unique_ptr, so it is valid
    // only as long as that owner keeps the controller.
    _environmentControllerIf = typed<IEnvironmentController>(_environmentController.get(), "environment_controller");
    loadingStep("init_statistic_controller");
    _statisticController = make("statistic_controller");
    _statisticControllerIf = typed<IStatisticController>(_statisticController.get(), "statistic_controller");
    _validateController = make("validate_controller");
    _seasonThemesController = make("season_themes_controller");
    _bankController = make("bank_controller");
    _bankControllerIf = typed<IBankController>(_bankController.get(), "bank_controller");

    // Every later load moves the bar through this too, for the whole run.
    _progressListener = _s.loader->addEventListener(LoaderEvent::LOADING_PROGRESS, [this](const Event& event) {
        // Without a progress display the event is ignored, while loading itself is unaffected.
        if (_s.progress == nullptr) return;
        const Value& ratio = event.data();
        _s.progress->setProgress(ASSETS_LOADING_PROCESS, ratio.isNumber() ? ratio.asNumber() : 0.0);
    });
    loadingStep("start_resources_loading");
}

SystemController::~SystemController() {
    if (_s.loader != nullptr) {
        // Both listeners capture this, so they must be gone before the loader can send another
        // event.
        _s.loader->removeEventListener(LoaderEvent::LOADING_PROGRESS, _progressListener);
        _s.loader->removeEventListener(LoaderEvent::LOADING_COMPLETE, _completeListener);
    }
}

std::unique_ptr<IBaseController> SystemController::make(std::string_view key) {
    // The constructor calls this as well, so a factory can receive a parent that is still being
    // built. It may keep the pointer, but must not count on controllers that are made later.
    return _s.controllers->getController(key, static_cast<BaseController*>(this));
}

void SystemController::loadingStep(const std::string& name) {
    if (_s.statistics != nullptr) _s.statistics->loading(name);
}

void SystemController::init() {
    if (_inited) return;
    _inited = true;
    if (_s.scheduler != nullptr) _s.scheduler->prefill(POOLED_DELAYED_CALLS, POOLED_TWEENS);
    // The queue is filled and the completion listener attached before loadQueue() runs, so even a
    // load that finishes at once is noticed.
    queueAssets();
    _completeListener =
        _s.loader->addEventListener(LoaderEvent::LOADING_COMPLETE, [this](const Event&) { guarded([this] { assetsLoaded(); }); });
    if (_s.progress != nullptr) _s.progress->setShownProcess(ASSETS_LOADING_PROCESS);
    _s.loader->loadQueue();
}

void SystemController::queueAssets() {
    const EnvironmentURLs& urls = _systemData->environment().urls();
    IAssetLoader& loader = *_s.loader;
    for (const Value& entry : urls.textures()) {
        TextureOptions options;
        options.scale = loader.core().scaleFactor;
        options.mipMapping = loader.core().useMipMaps;
        const Value& given = entry["options"];
        // Only an entry that names the option overrides it; otherwise the default of
        // TextureOptions stands.
        if (given.contains("premultipliedAlpha")) options.premultipliedAlpha = given["premultipliedAlpha"].asBool(true);
        loader.enqueueWithName(true, entry["texture"].asString(), std::nullopt, options);
    }
    // The bitmap fonts layouts name: each the metrics and the glyph texture of one name.
    for (const char* font : FONTS) {
        const std::string base = std::string(FONTS_FOLDER) + font;
        loader.enqueueWithName(true, base + ".png");
        // The metrics are queued under the bare font name, not the path, and with the type "font";
        // the glyph texture above gets no explicit name.
        loader.enqueueWithName(true, base + ".json", font, std::nullopt, false, "font");
    }
    loader.addToQueue(true, urls.files());
    const std::string gui = urls.share() + "gui/";
    loader.addToQueue(true, {gui + "MagicTime1.atf", gui + "MagicTime1_config.json"});
    // The prefix is put directly before the file name: "b_" gives
    // "data/tutorials/b_tutorial_horizontal.json".
    const std::string tutorials = "data/tutorials/" + _systemData->split().getTutorialPrefix();
    loader.addToQueue(true, {tutorials + "tutorial_horizontal.json", tutorials + "tutorial_vertical.json"});
    loader.addToQueue(true, urls.configs());
    loader.addToQueue(true, layoutPaths());
}

void SystemController::appendLayouts(std::vector<std::string>& paths, const std::string& root,
                                     const ComponentRegistryInfo& info) {
    // Returning here also ends the recursion, so the sub-components of a component without a
    // layout are not visited.
    if (!info.hasLayout) return;
    // With root "ui/", name "Shop" and prefix "_b" the base is "ui/Shop_b". An
    // orientation-dependent component then adds "ui/Shop_b_vertical.json" and
    // "ui/Shop_b_horizontal.json", any other just "ui/Shop_b.json".
    const std::string base = root + info.componentName() + info.prefix();
    if (info.dependsOnOrientation()) {
        paths.push_back(base + "_vertical" + LAYOUT_EXTENSION);
        paths.push_back(base + "_horizontal" + LAYOUT_EXTENSION);
    } else {
        paths.push_back(base + LAYOUT_EXTENSION);
    }
    // Sub-components get the same root, not the parent's path, so all layouts lie side by side
    // under it.
    for (const auto& sub : info.subComponents()) appendLayouts(paths, root, *sub);
}

std::vector<std::string> SystemController::layoutPaths() const {
    // Without a component registry no layouts are queued, and the other assets load as usual.
    if (_s.components == nullptr) return {};
    return layoutPaths(*_s.components, _systemData->environment().urls().layouts());
}

std::vector<std::string> SystemController::layoutPaths(ComponentRegistry& components, const std::string& root) {
    std::vector<std::string> paths;
    for (const auto& [key, info] : components.registeredComponents()) {
        if (info) appendLayouts(paths, root, *info);
    }
    for (const std::string& control : components.registeredControls(controllerKey())) {
        // Controls have a single layout file each, with neither prefix nor orientation variants.
        paths.push_back(root + control + LAYOUT_EXTENSION);
    }
    return paths;
}

void SystemController::assetsLoaded() {
    if (_assetsLoaded) return;
    _assetsLoaded = true;
    // The loader serves later loads too, and their completion must not run this step again.
    _s.loader->removeEventListener(LoaderEvent::LOADING_COMPLETE, _completeListener);
    _completeListener = 0;
    // Made here and not in the constructor, so its factory runs with the queued assets loaded.
    // startComponents() uses the typed pointer set below, so it depends on this step having run.
    _segmentationController = make("segmentation_controller");
    _segmentationControllerIf = typed<ISegmentationController>(_segmentationController.get(), "segmentation_controller");
    if (_s.progress != nullptr) _s.progress->setShownProcess({});
    loadingStep("end_resources_loading");
    loadingStep("start_init_sounds");
    // Without a sound manager the game goes straight on; initGame() still records the end of the
    // sound step.
    if (_s.sound == nullptr) {
        initGame();
        return;
    }
    const EnvironmentURLs& urls = _systemData->environment().urls();
    // Builds the object SoundManager::init() reads: "sounds" with the URLs and "music" with the
    // ids.
    Value sounds = Value::object();
    Value& list = sounds.set("sounds", Value::array());
    for (const std::string& url : urls.sounds()) list.push(url);
    Value& music = sounds.set("music", Value::array());
    for (const std::string& id : urls.music()) music.push(id);
    // The callback holds a weak token, so if it is called after this controller is destroyed it
    // does nothing and does not touch a dangling this.
    std::weak_ptr<int> alive = _alive;
    _s.sound->init(sounds, [this, alive] {
        if (!alive.expired()) initGame();
    });
}

void SystemController::initGame() {
    if (_gameInited) return;
    _gameInited = true;
    loadingStep("end_init_sounds");
    loadingStep("start_state_resolver");
    std::weak_ptr<int> alive = _alive;
    auto resolved = [this, alive] {
        // The resolver may answer after the guarded call that led here has returned, so the next
        // step needs a guard of its own. If it answers at once, the inner guard handles the
        // exception and the outer one does not report it again.
        if (!alive.expired()) guarded([this] { stateResolved(); });
    };
    if (_s.resolveState) {
        _s.resolveState(this, resolved);
    } else {
        // With no resolver given, start-up continues immediately through the same guarded
        // callback.
        resolved();
    }
}

void SystemController::stateResolved() {
    if (_stateResolved) return;
    _stateResolved = true;
    loadingStep("end_state_resolver");
    _statisticControllerIf->sendLoadingEvent("start_map_loading");

    if (_s.componentManager != nullptr && _s.displayRoot != nullptr) {
        try {
            _guiAnimations = std::make_unique<LibraryAssetManager>(*_s.loader, "gui_animations", _s.loader->core().scaleFactor);
        } catch (const std::exception& error) {
            // Windows that play no library animation still work; those that do log their own miss.
            log(*this, "gui_animations cannot be read:", error.what());
        }
        // If reading the library failed, _guiAnimations is still null and the manager is
        // initialised with a null pointer. Otherwise this controller stays the owner and passes
        // only a raw pointer.
        _s.componentManager->init(*_s.loader, _guiAnimations.get(), *_s.displayRoot, this, _s.componentOptions);
    }
    _gameController = make("game_controller");
    _gameControllerIf = typed<IGameController>(_gameController.get(), "game_controller");
    prepareParticles();
    if (_s.initTrailParticles) _s.initTrailParticles(*_s.loader);
    // Called last, so that the typed pointer, the particle pool and the trail particles are set up
    // before the game controller starts its work.
    _gameControllerIf->init();
}

void SystemController::prepareParticles() {
    if (_s.particlePool == nullptr) return;
    // A reference to the shared slot, not a copy: the assignment below must reach everyone who
    // reads the pool through that slot.
    std::shared_ptr<ParticlePool>& pool = *_s.particlePool;
    // A pool that already has capacity is kept; a missing or zero-capacity one is replaced.
    if (pool && pool->capacity() > 0) return;
    try {
        pool = std::make_shared<ParticlePool>(PARTICLE_POOL_SIZE);
    } catch (const std::exception& error) {
        // The game starts without the shared pool; effects then make their own.
        log(*this, "particle pool not prepared:", error.what());
    }
}

void SystemController::guarded(const std::function<void()>& step) {
    // Without a fail handler exceptions travel on to the caller. With one, a std::exception ends
    // the step and is reported as, for example, "Start-up stopped: no controller".
    if (!_s.fail) {
        step();
        return;
    }
    try {
        step();
    } catch (const std::exception& error) {
        _s.fail(std::string("Start-up stopped: ") + error.what());
    }
}

void SystemController::gameControllerInited() {
    guarded([this] { startComponents(); });
}

void SystemController::startComponents() {
    if (_gameControllerInited) return;
    // Set before the work begins, so a start that throws halfway is not repeated by a second call.
    _gameControllerInited = true;
    // The command is sent only when the environment has the matching mediator.
    if (_environmentControllerIf->hasMediator(IEnvironmentController::AD_MOB_MEDIATOR)) {
        _environmentControllerIf->sendCommand(BaseEnvironmentCommand(IEnvironmentController::AD_MOB_INIT_ENVIRONMENT_COMMAND));
    }
    _statisticControllerIf->gameControllerInited();
    _segmentationControllerIf->init();
    if (_s.componentManager != nullptr) {
        // The components are shown after the segmentation controller's init(), in the order the
        // configuration lists them.
        for (const std::string& key : _systemData->gui().startComponents()) _s.componentManager->show(key);
    }
    std::weak_ptr<int> alive = _alive;
    _bankControllerIf->loadExternalProducts([this, alive] {
        // The products may arrive late, so the token is tested first: reading _gameControllerIf is
        // valid only while this controller exists.
        if (alive.expired() || _gameControllerIf == nullptr) return;
        // Pending purchases are checked only once the products are loaded, and skipped when the
        // game controller offers no purchase controller.
        if (IPurchaseController* purchases = _gameControllerIf->purchaseController()) purchases->checkPending();
    });
}

} // namespace wsp
