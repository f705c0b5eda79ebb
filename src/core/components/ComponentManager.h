#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ControllerAccessLevel.h"
#include "core/components/ComponentsQueueManager.h"
#include "core/registry/StringKeyMap.h"
#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class ActivityGate;
struct ApplicationServices;
class AssetMediator;
class BaseComponentController;
class BaseComponentViewer;
class ComponentRegistry;
class ComponentRegistryInfo;
class DisplayObject;
class DisplayObjectContainer;
class IAssetLoader;
class ILayoutTextHandler;
class ILocalization;
class ISystemController;
class LayoutClassRegistry;
class LibraryAssetManager;
class Quad;
class Scheduler;
class Stage;
class UiBuilder;

// The one way the game opens, closes, finds and layers its screens and windows, by key. It makes
// a component's two halves from the registry record on its first show and keeps them until a hide
// with destroy; keeps the open components stacked by depth as direct children of the display
// root, with the one dimming layer below the topmost component that asks for it and named
// companions directly above theirs; plays the opening sound; hands queued windows to the window
// queue; and announces "componentShow" and "componentHide" with {name: key}.
//
// The scheduler, the activity gate, the stage, the registry and the sound player are injected
// instead of reached through globals. A hide with destroy lets each object be disposed once: the
// viewer clears (disposing its layout root), then the viewer itself is disposed.
// Calls the manager schedules for itself (delayed shows, requests waiting for activation) check a
// token, so none reaches a manager that is gone.
class ComponentManager : public ControllerAccessLevel {
public:
    static constexpr double BLACK_SCREEN_DEFAULT_ALPHA = 0.5;
    static constexpr std::string_view LOG_NAME = "ComponentManager";
    static constexpr char BANK_PRELOADER[] = "component_bank_preloader";
    static constexpr char PRELOADER[] = "component_preloader";

    // Plays a sound by id; the application hands in its sound manager's playSound.
    using SoundPlayer = std::function<void(const std::string& soundId)>;

    struct InitOptions {
        std::string locale;
        // None: the localisation handler over the manager's own localisation.
        ILayoutTextHandler* textHandler = nullptr;
        // Custom layout classes; their factories capture what they need.
        const LayoutClassRegistry* layoutClasses = nullptr;
        // Handed to every viewer made; none: the manager's own, holding the manager, the loader,
        // the scheduler and the stage.
        ApplicationServices* services = nullptr;
    };

    ComponentManager(ComponentRegistry& registry, Scheduler& scheduler, ActivityGate& activity, Stage& stage,
                     SoundPlayer playSound = {});
    ~ComponentManager() override;
    ComponentManager(const ComponentManager&) = delete;
    ComponentManager& operator=(const ComponentManager&) = delete;

    void init(IAssetLoader& assets, LibraryAssetManager* animations, DisplayObjectContainer& container,
              ISystemController* systemController, InitOptions options);
    void init(IAssetLoader& assets, LibraryAssetManager* animations, DisplayObjectContainer& container,
              ISystemController* systemController) {
        init(assets, animations, container, systemController, InitOptions());
    }
    bool isReady() const { return _uiBuilder != nullptr; }
    ILocalization* localizator() const { return _localizator.get(); }
    // What every viewer is made with; null before init.
    ApplicationServices* services() const { return _services; }

    UiBuilder* getUiBuilder(ControllerAccessLevel::Key) const { return _uiBuilder.get(); }
    LibraryAssetManager* getGuiAnimations(ControllerAccessLevel::Key) const { return _animations; }

    bool isOpened(std::string_view componentName) const;
    void show(const std::string& componentName, Value params = {});
    void hide(const std::string& componentName, bool destroy = false);
    std::shared_ptr<BaseComponentViewer> takeComponent(std::string_view componentName) const;
    std::shared_ptr<BaseComponentController> takeController(std::string_view componentName) const;

    void forceShowComponentsOnFront(const std::vector<std::string>& componentNames = {}, bool dim = false);
    void forceHideComponentsOnFront();
    void setBlackScreenAlpha(double alpha);

    // The window queue's way back in: the show steps with the saved parameter and flag.
    void showFromQueue(ControllerAccessLevel::Key, const std::string& componentName, const Value& params,
                       bool needResorting);

    // The dimming layer; null before init.
    const std::shared_ptr<Quad>& blackScreen() const { return _blackScreen; }
    // Open components and those being opened, lowest first.
    const std::vector<std::shared_ptr<BaseComponentViewer>>& sorting() const { return _sorting; }

    std::string_view logName() const { return LOG_NAME; }

    ComponentsQueueManager queueManager;

private:
    std::shared_ptr<ComponentRegistryInfo> recordOf(std::string_view componentName) const;
    void showSteps(const std::string& componentName, const Value& params, bool needResorting);
    void hideSteps(const std::string& componentName, bool destroy);
    void resorting();
    void checkPreloader();
    void resizeBlackScreen();
    // Every shown viewer lays itself out for the stage's new size.
    void layOutShownAgain();
    void placeAbove(BaseComponentViewer& viewer, const BaseComponentViewer& anchor);
    void moveToTop(const std::shared_ptr<DisplayObject>& object);

    ComponentRegistry& _registry;
    Scheduler& _scheduler;
    ActivityGate& _activity;
    Stage& _stage;
    SoundPlayer _playSound;

    IAssetLoader* _assets = nullptr;
    std::unique_ptr<AssetMediator> _assetsMediator;
    LibraryAssetManager* _animations = nullptr;
    DisplayObjectContainer* _container = nullptr;
    std::unique_ptr<UiBuilder> _uiBuilder;
    ISystemController* _systemController = nullptr;
    std::unique_ptr<ApplicationServices> _ownServices;
    ApplicationServices* _services = nullptr;
    std::unique_ptr<ILocalization> _localizator;
    std::unique_ptr<ILayoutTextHandler> _localizationHandler;
    std::shared_ptr<Quad> _blackScreen;
    bool _shownComponentsOnFront = false;
    std::vector<std::shared_ptr<BaseComponentViewer>> _sorting;
    StringKeyMap<std::shared_ptr<BaseComponentViewer>> _components;
    StringKeyMap<std::shared_ptr<BaseComponentController>> _controllers;
    ListenerId _resizeListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
