/*
 * Builds a component's display tree from layout data, plays its start tweens and tears it down
 * again. A show runs resize(), which rebuilds the tree if needed and fits "_layout" to the stage,
 * then starts the tweens, whose completions count down to the "showComplete" event. The stored
 * layout config ties these steps together: while it is set, rebuild() keeps the tree, and the
 * tween calls work from its root and parameters. A hide leaves the tree in place for the next
 * show; clear() drops it.
 */
#include "core/components/BaseComponentViewer.h"

#include <any>
#include <exception>

#include "core/Logger.h"
#include "core/components/BaseControl.h"
#include "core/components/UiBuilder.h"
#include "core/events/ComponentViewerEvent.h"
#include "core/registry/ComponentRegistry.h"
#include "core/assets/IAssetLoader.h"
#include "platform/display/Orientation.h"
#include "platform/display/Stage.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

BaseComponentViewer::BaseComponentViewer(const ComponentViewerArgs& args)
    : BaseViewer(args.assetManager, args.animations),
      CallRegistrar(args.uiBuilder != nullptr ? &args.uiBuilder->scheduler() : nullptr), _uiBuilder(args.uiBuilder),
      _services(args.services), _dependsOnOrientation(args.dependsOnOrientation), _componentName(args.componentName) {
    setName(_componentName);
}

void BaseComponentViewer::bindParts(LayoutBindings& bindings) { bindings.bind("_layout", _layout); }

void BaseComponentViewer::rebuild() {
    std::string suffix;
    if (_dependsOnOrientation) {
        clear();
        if (_uiBuilder != nullptr) {
            const Stage& stage = _uiBuilder->stage();
            suffix = orientationSuffix(stage.stageWidth(), stage.stageHeight());
        }
    }
    // A layout that ignores orientation is built once and kept across shows. An orientation layout
    // gets past this test each time, because clear() above has just dropped its config.
    if (_componentConfig || _uiBuilder == nullptr) return;
    // Stored before the lookup, so a missing or broken orientation layout is not tried again by
    // stageResized() until the orientation turns.
    _builtSuffix = suffix;

    const auto info = _uiBuilder->registry().getInfo(_componentName);
    const std::string prefix = info ? info->prefix() : std::string();
    // The key is name, prefix, suffix in that order: "shop" with no prefix on an upright stage
    // gives "shop_vertical".
    const Value* object = _assetManager != nullptr ? _assetManager->getObject(_componentName + prefix + suffix) : nullptr;
    if (object == nullptr) {
        log(*this, "***WARNING :: COMPONENT :: ComponentObject " + _componentName + suffix + " not found.");
        return;
    }
    LayoutBindings bindings;
    bindParts(bindings);
    LayoutResult result;
    try {
        // Custom elements are made with the asset loader and the animation library, as every
        // viewer is, and the services after them.
        result = _uiBuilder->layouts().load(*object, &bindings,
                                            {std::any(_assetManager), std::any(_animations), std::any(_services)});
    } catch (const std::exception& error) {
        // A broken layout leaves the viewer empty, like a missing one.
        log(*this, "***WARNING :: COMPONENT :: ComponentObject " + _componentName + suffix + " not built: " +
                       error.what());
        return;
    }
    if (!result.root) return;
    ComponentConfig config;
    config.root = result.root;
    config.layout = *object;
    config.params.reserve(result.params.size());
    for (auto& [made, entry] : result.params) config.params.emplace(const_cast<DisplayObject*>(made), std::move(entry));
    _componentConfig = std::move(config);
    _coreView = result.root;
    addChild(_coreView);
}

std::shared_ptr<BaseControl> BaseComponentViewer::createControl(const std::string& controlName) const {
    if (_uiBuilder == nullptr) return nullptr;
    return _uiBuilder->create(ControlArgs{controlName, _services, _assetManager, _animations});
}

void BaseComponentViewer::resize() {
    rebuild();
    fitLayoutToStage();
}

void BaseComponentViewer::stageResized() {
    if (_uiBuilder == nullptr) return;
    const Stage& stage = _uiBuilder->stage();
    // An orientation layout is built anew only when the orientation has turned; within one it
    // takes the new size as any other layout does.
    if (_dependsOnOrientation && orientationSuffix(stage.stageWidth(), stage.stageHeight()) == _builtSuffix) {
        fitLayoutToStage();
    } else {
        resize();
    }
    // Laid out at once, so a touch before the next frame finds everything where it is drawn.
    if (_layout) _layout->validate();
}

void BaseComponentViewer::fitLayoutToStage() {
    if (_layout && _uiBuilder != nullptr) {
        _layout->setSize(_uiBuilder->stage().stageWidth(), _uiBuilder->stage().stageHeight());
    }
}

void BaseComponentViewer::show() {
    resize();
    // Without a built tree the show ends here, so an empty viewer never sends "showComplete".
    if (!_componentConfig || _uiBuilder == nullptr) return;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // A tween may finish after the viewer is gone, so the callback touches this only while the
    // weak pointer still locks.
    _startTweensCount = _uiBuilder->tweenBuilder().start(*_componentConfig->root, _componentConfig->params, nullptr,
                                                         [weak, this] {
                                                             if (auto alive = weak.lock()) tweenComplete();
                                                         });
    if (_startTweensCount == 0) tweenComplete();
}

void BaseComponentViewer::tweenComplete() {
    // With three start tweens the count goes 3, 2, 1, 0 and the third completion announces. With
    // none, show() calls this once itself and the count goes from 0 to -1, which
    // isViewerComplete() also takes as complete.
    --_startTweensCount;
    if (_startTweensCount > 0 || _uiBuilder == nullptr) return;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // The zero delay lets the caller finish its own show steps first, so a listener added right
    // after show() still hears the event.
    _uiBuilder->scheduler().delayCall(0.0, [weak] {
        if (auto alive = weak.lock()) alive->dispatchEventWith(ComponentViewerEvent::SHOW_COMPLETE);
    });
}

void BaseComponentViewer::stopLayoutTweens() {
    if (_componentConfig && _uiBuilder != nullptr) {
        _uiBuilder->tweenBuilder().stop(*_componentConfig->root, &_componentConfig->params);
    }
}

void BaseComponentViewer::hide() {
    stopLayoutTweens();
    _registered.cancelAll();
}

void BaseComponentViewer::clear() {
    stopLayoutTweens();
    if (_componentConfig) {
        // The root is taken out and the config reset before the removal, so code that runs during
        // the removal already finds no layout here. The tweens had to stop earlier, as stopping
        // them needs the config.
        DisplayObjectPtr root = std::move(_componentConfig->root);
        _componentConfig.reset();
        if (root) root->removeFromParent(true);
    }
    _coreView.reset();
    _layout.reset();
}

void BaseComponentViewer::destroy() {
    clear();
    // Dropped after clear(), which needs the builder to stop the tweens. From here on rebuild(),
    // show() and tweenComplete() return early.
    _uiBuilder = nullptr;
}

void BaseComponentViewer::switchDisplayMode(std::string_view mode) {
    // Only "_layout" changes its alpha, not the viewer itself; an unknown mode does nothing.
    if (!_layout) return;
    if (mode == SWITCH_ALPHA_TO_0) {
        _layout->setAlpha(0);
    } else if (mode == SWITCH_ALPHA_TO_1) {
        _layout->setAlpha(1);
    }
}

} // namespace wsp
