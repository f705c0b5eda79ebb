#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class ComponentRegistry;
class ComponentRegistryInfo;
class ControllerRegistry;
class DisplayObjectContainer;
class IAssetLoader;
class IProgressController;
class IStatisticsPreprocessor;
class LibraryAssetManager;
class ModelRegistry;
class ParticlePool;
class Scheduler;
class SoundManager;
class Stage;

// The root of the controller chain and the conductor of start-up once the main and split
// configurations are loaded: it builds the root model, makes the core controllers, queues every
// asset the first screens need and then runs the rest as a chain of steps, each waiting for the
// one before (assets, sounds, game data, saved state, component manager and game controller,
// user, start components, store products). Each step runs at most once behind its flag, so the
// loader's "loadingComplete" at the end of every later queue changes nothing.
//
// The services the platform application would offer class-wide (registries, loader, analytics,
// progress, component manager, sounds, scheduler, stage, state resolver) are handed in. The state
// resolver lives in the data layer above this one, so it comes as a function.
class SystemController : public BaseController, public ISystemController {
public:
    static constexpr std::string_view LOG_NAME = "SystemController";
    static constexpr std::size_t POOLED_DELAYED_CALLS = 500;
    static constexpr std::size_t POOLED_TWEENS = 500;
    static constexpr int PARTICLE_POOL_SIZE = 4096;
    static constexpr const char* FONTS_FOLDER = "fonts/";
    static constexpr const char* FONTS[] = {"MarvinRound", "marvin_bitmap", "marvin_title"};

    struct Services {
        ControllerRegistry* controllers = nullptr;
        ModelRegistry* models = nullptr;
        ComponentRegistry* components = nullptr;
        IAssetLoader* loader = nullptr;
        IStatisticsPreprocessor* statistics = nullptr;
        IProgressController* progress = nullptr;
        ComponentManager* componentManager = nullptr;
        ComponentManager::InitOptions componentOptions;
        // The container every component is placed in.
        DisplayObjectContainer* displayRoot = nullptr;
        Stage* stage = nullptr;
        Scheduler* scheduler = nullptr;
        SoundManager* sound = nullptr;
        // Resolves the saved state, then calls back once.
        std::function<void(ISystemController* systemController, std::function<void()> callback)> resolveState;
        // The application's shared particle pool, filled here unless it already holds particles.
        std::shared_ptr<ParticlePool>* particlePool = nullptr;
        // Prepares the trail particles from the loaded atlas and XML "particles".
        std::function<void(IAssetLoader& loader)> initTrailParticles;
        // Stops start-up with a message when a step that runs from an event or a frame fails (a
        // fault of the tables found there); without it the error is thrown to the caller.
        std::function<void(const std::string& message)> fail;
    };

    // The parent is ignored: the system controller is its own root.
    SystemController(IBaseController* parent, Services services);
    ~SystemController() override;

    SystemData* systemData() override { return _systemData.get(); }

    void init() override;
    void gameControllerInited() override;

    IGameController* gameController() override { return _gameControllerIf; }
    IBaseController* serverController() override { return _serverController.get(); }
    IStatisticController* statisticController() override { return _statisticControllerIf; }
    IEnvironmentController* environmentController() override { return _environmentControllerIf; }
    IBaseController* seasonThemesController() override { return _seasonThemesController.get(); }
    IBankController* bankController() override { return _bankControllerIf; }
    ISegmentationController* segmentationController() override { return _segmentationControllerIf; }
    IBaseController* validateController() { return _validateController.get(); }

    // The layout resource paths of every component, sub-component and control, in queue order.
    std::vector<std::string> layoutPaths() const;
    // The same for any registry and layout root: what the content pack must hold.
    static std::vector<std::string> layoutPaths(ComponentRegistry& components, const std::string& root);

    virtual std::string_view logName() const { return LOG_NAME; }

protected:
    // The game-data step; the map's subclass reads its data first and then calls this.
    virtual void initGame();
    void loadingStep(const std::string& name);
    const Services& services() const { return _s; }

private:
    std::unique_ptr<IBaseController> make(std::string_view key);
    void queueAssets();
    void assetsLoaded();
    void stateResolved();
    void startComponents();
    // Runs a step that an event, a frame or a callback started, reporting its failure through fail.
    void guarded(const std::function<void()>& step);
    void prepareParticles();
    static void appendLayouts(std::vector<std::string>& paths, const std::string& root, const ComponentRegistryInfo& info);

    Services _s;
    std::shared_ptr<SystemData> _systemData;
    std::unique_ptr<IBaseController> _serverController;
    std::unique_ptr<IBaseController> _environmentController;
    std::unique_ptr<IBaseController> _statisticController;
    std::unique_ptr<IBaseController> _validateController;
    std::unique_ptr<IBaseController> _seasonThemesController;
    std::unique_ptr<IBaseController> _bankController;
    std::unique_ptr<IBaseController> _segmentationController;
    std::unique_ptr<IBaseController> _gameController;
    IEnvironmentController* _environmentControllerIf = nullptr;
    IStatisticController* _statisticControllerIf = nullptr;
    IBankController* _bankControllerIf = nullptr;
    ISegmentationController* _segmentationControllerIf = nullptr;
    IGameController* _gameControllerIf = nullptr;
    std::unique_ptr<LibraryAssetManager> _guiAnimations;

    bool _inited = false;
    bool _assetsLoaded = false;
    bool _gameInited = false;
    bool _stateResolved = false;
    bool _gameControllerInited = false;
    ListenerId _progressListener = 0;
    ListenerId _completeListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
