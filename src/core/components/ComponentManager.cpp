/*
 * Opens, orders and closes components, each a viewer and controller pair kept by name. A show
 * passes its delay or the activity gate, then showSteps() makes or reuses the pair, offers it to
 * the queue, places it in the sorted list and adds it to the container. A hide runs the reverse
 * and can destroy the pair. Both normally end in resorting(), which makes the container's child
 * order follow the sorted list and places the companions and the black screen. init() must come
 * before the first show, since it supplies the container and the builder.
 */
#include "core/components/ComponentManager.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/AssetMediator.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/IComponentLogicBrancher.h"
#include "core/components/MultiplexComponentController.h"
#include "core/components/UiBuilder.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/layout/DefaultTweenBuilder.h"
#include "core/localization/DefaultLocalization.h"
#include "core/localization/LocalizationHandler.h"
#include "core/registry/ComponentRegistry.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"

namespace wsp {

namespace {

Value namePayload(const std::string& componentName) { return Value::object({{"name", Value(componentName)}}); }

} // namespace

ComponentManager::ComponentManager(ComponentRegistry& registry, Scheduler& scheduler, ActivityGate& activity,
                                   Stage& stage, SoundPlayer playSound)
    : queueManager(*this, scheduler), _registry(registry), _scheduler(scheduler), _activity(activity), _stage(stage),
      _playSound(std::move(playSound)) {
    _registry.init(controllerKey());
}

ComponentManager::~ComponentManager() {
    if (_resizeListener != 0) _stage.removeEventListener(Stage::RESIZE, _resizeListener);
    // The halves cancel their scheduled calls as they go, while the scheduler is still there;
    // viewers left in the display root would otherwise outlive it.
    for (auto& [name, viewer] : _components) {
        if (viewer) viewer->removeFromParent();
    }
    if (_blackScreen) _blackScreen->removeFromParent();
    // Controllers go before viewers because each controller holds its viewer by reference.
    _sorting.clear();
    _controllers.clear();
    _components.clear();
}

void ComponentManager::init(IAssetLoader& assets, LibraryAssetManager* animations, DisplayObjectContainer& container,
                            ISystemController* systemController, InitOptions options) {
    // The builder doubles as the mark that init has run; a second run would add another resize
    // listener and replace objects that existing viewers point to.
    if (_uiBuilder) {
        log(*this, "WARNING :: init called again; ignored");
        return;
    }
    TexturePtr black = assets.getTexture("black_square");
    if (black) {
        _blackScreen = std::make_shared<Image>(std::move(black));
    } else {
        // Without the texture the screen still dims, with a plain black quad.
        log(*this, "WARNING :: texture black_square not found; dimming with a plain quad");
        _blackScreen = std::make_shared<Quad>(0, 0, 0x000000);
    }
    _blackScreen->setAlpha(BLACK_SCREEN_DEFAULT_ALPHA);

    _assets = &assets;
    _animations = animations;
    _container = &container;
    _systemController = systemController;
    _assetsMediator = std::make_unique<AssetMediator>(assets.core());
    _services = options.services;
    // Without services from the caller, a set owned by the manager is made with just these four
    // fields filled in, so that viewers and controllers still receive a non-null pointer.
    if (_services == nullptr) {
        _ownServices = std::make_unique<ApplicationServices>();
        _services = _ownServices.get();
        _services->componentManager = this;
        _services->loader = &assets;
        _services->scheduler = &_scheduler;
        _services->stage = &_stage;
    }

    const Value* strings = assets.getObject("strings");
    _localizator = std::make_unique<DefaultLocalization>(strings != nullptr ? *strings : Value::object(),
                                                         std::move(options.locale));
    _uiBuilder = std::make_unique<UiBuilder>(*_assetsMediator, _scheduler, _stage, _registry,
                                             std::make_unique<DefaultTweenBuilder>(_scheduler), options.layoutClasses);

    _resizeListener = _stage.addEventListener(Stage::RESIZE, [this](const Event&) {
        resizeBlackScreen();
        layOutShownAgain();
    });
    // The listener reacts only to later changes, so the first size is set by hand.
    resizeBlackScreen();
    if (options.textHandler == nullptr) {
        _localizationHandler = std::make_unique<LocalizationHandler>(*_localizator);
        options.textHandler = _localizationHandler.get();
    }
    _uiBuilder->layouts().setTextHandler(options.textHandler);
    _uiBuilder->layouts().setScheduler(&_scheduler);
}

void ComponentManager::resizeBlackScreen() {
    if (_blackScreen) _blackScreen->setSize(_stage.stageWidth(), _stage.stageHeight());
}

void ComponentManager::layOutShownAgain() {
    // A copy: a viewer laying itself out may show or hide others.
    std::vector<std::shared_ptr<BaseComponentViewer>> shown;
    for (const auto& [name, viewer] : _components) {
        if (viewer && viewer->parent() != nullptr) shown.push_back(viewer);
    }
    for (const auto& viewer : shown) {
        // Checked again because a viewer laid out earlier in this loop may have closed this one;
        // the copied pointer keeps it alive but does not mean it is still shown.
        if (viewer->parent() != nullptr) viewer->stageResized();
    }
}

std::shared_ptr<ComponentRegistryInfo> ComponentManager::recordOf(std::string_view componentName) const {
    return _registry.getInfo(controllerKey(), componentName);
}

// Open means attached to a parent: a pair kept after a plain hide is still in the map but counts
// as closed. Sub-viewers of a multiplex controller are not looked up here, so their names give
// false.
bool ComponentManager::isOpened(std::string_view componentName) const {
    const auto found = _components.find(componentName);
    return found != _components.end() && found->second && found->second->parent() != nullptr;
}

void ComponentManager::show(const std::string& componentName, Value params) {
    if (isOpened(componentName)) {
        log(*this, "WARNING :: Component " + componentName + " already opened");
        return;
    }
    const auto info = recordOf(componentName);
    if (!info) {
        log(*this, "WARNING :: COMPONENT " + componentName + " not found.");
        return;
    }
    // The token expires with the manager, so a call that runs later can tell that this is no
    // longer valid. The name and record are checked now and again in showSteps(), as another call
    // may open the same component during the wait.
    std::weak_ptr<int> alive = _alive;
    if (info->showDelay() > 0) {
        _scheduler.delayCall(info->showDelay(), [alive, this, componentName, params] {
            if (!alive.expired()) showSteps(componentName, params, true);
        });
        return;
    }
    _activity.runWhenActive([alive, this, componentName, params = std::move(params)] {
        if (!alive.expired()) showSteps(componentName, params, true);
    });
}

void ComponentManager::showFromQueue(ControllerAccessLevel::Key, const std::string& componentName,
                                     const Value& params, bool needResorting) {
    showSteps(componentName, params, needResorting);
}

void ComponentManager::showSteps(const std::string& componentName, const Value& params, bool needResorting) {
    // While components are forced to the front, a new one must not trigger a sort that would undo
    // their order. The sound below is skipped with it.
    if (_shownComponentsOnFront) needResorting = false;
    if (isOpened(componentName)) {
        log(*this, "WARNING :: Component " + componentName + " already opened");
        return;
    }
    const auto info = recordOf(componentName);
    if (!info) {
        log(*this, "WARNING :: COMPONENT " + componentName + " not found.");
        return;
    }
    if (!_uiBuilder || _container == nullptr) {
        log(*this, "WARNING :: Component " + componentName + " shown before init; ignored");
        return;
    }

    std::shared_ptr<BaseComponentViewer> viewer = takeComponent(componentName);
    std::shared_ptr<BaseComponentController> controller = takeController(componentName);
    // The test asks the map and not the viewer pointer, because takeComponent() may have returned
    // a sub-viewer of a multiplex controller under the same name. That one must not be shown as a
    // component of its own, so a fresh pair is made.
    if (!_components.contains(componentName) || !controller) {
        if (!info->componentClass() || !info->controllerClass()) {
            log(*this, "WARNING :: COMPONENT " + componentName + " has no viewer or controller class.");
            return;
        }
        viewer = info->componentClass()(ComponentViewerArgs{componentName, _uiBuilder.get(), _assets, _animations,
                                                            info->dependsOnOrientation(), _services});
        controller = viewer ? info->controllerClass()(*viewer, _systemController) : nullptr;
        if (!viewer || !controller) {
            log(*this, "WARNING :: COMPONENT " + componentName + " could not be made.");
            return;
        }
        if (info->logicBranching()) {
            controller->setLogicBrancher(controllerKey(), info->logicBranching()(_systemController));
        }
        // The brancher is set before construct(), so construct() can already use it. The pair
        // enters the maps only afterwards, so a construct() that throws leaves nothing behind in
        // them.
        controller->construct();
        _components.insert_or_assign(componentName, viewer);
        _controllers.insert_or_assign(componentName, controller);
    }

    if (controller->checkShow()) {
        // An enqueued component stops here with its pair already made and stored; showFromQueue()
        // later runs these steps again and reuses it.
        if (queueManager.tryEnqueueComponent(controllerKey(), info, params, needResorting)) return;

        // Erasing first keeps a viewer from being listed twice. It then goes in front of the first
        // entry with a greater depth: depths 0, 10, 30 and a new 20 become 0, 10, 20, 30. Equal
        // depths keep the order of opening, and a depth of 0 skips the search and stays last, on
        // top of the rest.
        std::erase(_sorting, viewer);
        _sorting.push_back(viewer);
        if (info->depth() > 0) {
            const auto above = std::find_if(_sorting.begin(), _sorting.end() - 1, [&](const auto& entry) {
                const auto record = recordOf(entry->componentName());
                return record && record->depth() > info->depth();
            });
            if (above != _sorting.end() - 1) {
                _sorting.pop_back();
                _sorting.insert(above, viewer);
            }
        }

        try {
            controller->pre_component_show(params);
        } catch (...) {
            // A refused parameter: the component does not open, and the caller learns why.
            std::erase(_sorting, viewer);
            throw;
        }
        // From this line on isOpened() is true, so a nested show of the same name made by the
        // calls below is refused.
        _container->addChild(viewer);
        viewer->show();
        controller->post_component_show();
        if (const auto& brancher = controller->logicBrancher(controllerKey())) brancher->componentShow();
        // Companions opened by resorting() come with false here, so they start no nested sort and
        // play no sound.
        if (needResorting) {
            resorting();
            if (info->soundOnOpen() && _playSound) _playSound(*info->soundOnOpen());
        }
        dispatchEventWith(ComponentManagerEvent::COMPONENT_SHOW, false, namePayload(componentName));
    }
    checkPreloader();
}

void ComponentManager::hide(const std::string& componentName, bool destroy) {
    std::weak_ptr<int> alive = _alive;
    _activity.runWhenActive([alive, this, componentName, destroy] {
        if (!alive.expired()) hideSteps(componentName, destroy);
    });
}

void ComponentManager::hideSteps(const std::string& componentName, bool destroy) {
    std::shared_ptr<BaseComponentViewer> viewer = takeComponent(componentName);
    std::shared_ptr<BaseComponentController> controller = takeController(componentName);
    // A name that belongs only to a sub-viewer is ignored. A pair that is already closed passes,
    // so a later call with destroy can still take it down.
    if (!viewer || !controller || !_components.contains(componentName)) return;

    std::erase(_sorting, viewer);
    if (const auto brancher = controller->logicBrancher(controllerKey())) brancher->componentHide();
    viewer->hide();
    controller->component_hide();
    viewer->removeFromParent();
    // Sent after the removal, so listeners asking isOpened() already get false.
    dispatchEventWith(ComponentManagerEvent::COMPONENT_HIDE, false, namePayload(componentName));
    if (destroy) {
        // One dispose per object: clear() disposes the layout root, dispose() then finds only
        // what the viewer added itself.
        viewer->destroy();
        viewer->dispose();
        controller->destruct();
        // Only the pair this hide took down: a nested show may already have made a new one.
        if (auto found = _components.find(componentName); found != _components.end() && found->second == viewer) {
            _components.erase(found);
        }
        if (auto found = _controllers.find(componentName); found != _controllers.end() && found->second == controller) {
            _controllers.erase(found);
        }
    }
    queueManager.onComponentHide(controllerKey(), componentName);
    resorting();
}

void ComponentManager::moveToTop(const std::shared_ptr<DisplayObject>& object) {
    if (object && _container != nullptr) _container->addChild(object);
}

void ComponentManager::placeAbove(BaseComponentViewer& viewer, const BaseComponentViewer& anchor) {
    if (_container == nullptr) return;
    const int from = _container->getChildIndex(&viewer);
    const int at = _container->getChildIndex(&anchor);
    if (from < 0 || at < 0) return;
    // Taking the viewer out from below the anchor moves the anchor down by one.
    _container->setChildIndex(&viewer, from > at ? at + 1 : at);
}

void ComponentManager::resorting() {
    if (_shownComponentsOnFront || _container == nullptr) return;
    if (_blackScreen) _blackScreen->removeFromParent();
    // A copy: companions shown below may change the list.
    const auto sorting = _sorting;
    // Adding the viewers again in list order relies on addChild moving an existing child to the
    // top, so the last entry ends up highest.
    for (const auto& viewer : sorting) _container->addChild(viewer);

    for (auto it = sorting.rbegin(); it != sorting.rend(); ++it) {
        const auto record = recordOf((*it)->componentName());
        if (!record || !record->neededAbove()) continue;
        const std::shared_ptr<BaseComponentViewer> served = *it;
        // Only the topmost viewer that names companions gets them. Each is put directly above the
        // served viewer, so for keys A, B the result from the bottom is viewer, B, A. A companion
        // that did not open, or a served viewer closed meanwhile, is passed over.
        for (const std::string& key : *record->neededAbove()) {
            if (!isOpened(key)) showSteps(key, Value(), false);
            if (!isOpened(key) || served->parent() != _container) continue;
            if (auto companion = takeComponent(key)) placeAbove(*companion, *served);
        }
        break;
    }

    // The live list is read here, so companions just opened count too. The black screen goes
    // directly below the topmost viewer that needs it: with A, B, C and B needing it, the index is
    // 1 and the order becomes A, black, B, C. If none needs it, it is not put back here.
    for (auto it = _sorting.rbegin(); it != _sorting.rend(); ++it) {
        const auto record = recordOf((*it)->componentName());
        if (!record || !record->needBlackScreen()) continue;
        const int at = _container->getChildIndex(it->get());
        if (at >= 0 && _blackScreen) {
            _container->addChildAt(_blackScreen, at);
            _blackScreen->setAlpha(BLACK_SCREEN_DEFAULT_ALPHA);
        }
        break;
    }
    checkPreloader();
}

// Runs after the ordering steps because preloaders outrank the sorted list. The bank preloader
// takes the single black screen with it from wherever it was, and the general preloader is moved
// last, above both.
void ComponentManager::checkPreloader() {
    if (_container == nullptr) return;
    if (isOpened(BANK_PRELOADER)) {
        moveToTop(_blackScreen);
        moveToTop(takeComponent(BANK_PRELOADER));
    }
    if (isOpened(PRELOADER)) moveToTop(takeComponent(PRELOADER));
}

void ComponentManager::forceShowComponentsOnFront(const std::vector<std::string>& componentNames, bool dim) {
    // The flag holds back resorting() until forceHideComponentsOnFront(). The sorted list itself
    // stays untouched, and components opened or closed meanwhile still update it, so that later
    // sort can restore the normal order.
    _shownComponentsOnFront = true;
    if (dim && _blackScreen && _container != nullptr) {
        moveToTop(_blackScreen);
        _blackScreen->setAlpha(BLACK_SCREEN_DEFAULT_ALPHA);
    }
    // Later names end up higher: for A, B the top child is B, unless a preloader is open. Names
    // that are not open are skipped, not shown.
    for (const std::string& key : componentNames) {
        if (isOpened(key)) moveToTop(takeComponent(key));
    }
    checkPreloader();
}

void ComponentManager::forceHideComponentsOnFront() {
    _shownComponentsOnFront = false;
    resorting();
}

// The value lasts until resorting() next places the black screen or a dimming force-show sets the
// default again.
void ComponentManager::setBlackScreenAlpha(double alpha) {
    if (_blackScreen) _blackScreen->setAlpha(alpha);
}

std::shared_ptr<BaseComponentViewer> ComponentManager::takeComponent(std::string_view componentName) const {
    // A component of its own wins over a sub-viewer with the same name; the multiplex controllers
    // are searched only when the map has no entry.
    if (const auto found = _components.find(componentName); found != _components.end()) return found->second;
    for (const auto& [name, controller] : _controllers) {
        if (const auto* multiplex = dynamic_cast<const MultiplexComponentController*>(controller.get())) {
            if (auto sub = multiplex->getSubViewer(componentName)) return sub;
        }
    }
    return nullptr;
}

std::shared_ptr<BaseComponentController> ComponentManager::takeController(std::string_view componentName) const {
    const auto found = _controllers.find(componentName);
    return found != _controllers.end() ? found->second : nullptr;
}

} // namespace wsp
