#pragma once

#include <memory>
#include <string_view>

#include "core/layout/ITweenBuilder.h"
#include "platform/layout/LayoutBuilder.h"

namespace wsp {

class BaseControl;
class ComponentRegistry;
class Scheduler;
class Stage;
struct ControlArgs;

// What every component viewer shares with the component manager: the layout builder with its
// tween builder, plus the frame scheduler (for the viewer's registered calls), the display stage
// (for sizes and orientation) and the component registry (for layout prefixes). The manager makes
// the one instance at init and hands it to every viewer it makes, so no viewer needs a global.
class UiBuilder {
public:
    UiBuilder(ILayoutAssets& assets, Scheduler& scheduler, Stage& stage, const ComponentRegistry& registry,
              std::unique_ptr<ITweenBuilder> tweenBuilder, const LayoutClassRegistry* classes = nullptr)
        : _layouts(assets, classes), _tweenBuilder(std::move(tweenBuilder)), _scheduler(scheduler), _stage(stage),
          _registry(registry) {}

    LayoutBuilder& layouts() { return _layouts; }
    ITweenBuilder& tweenBuilder() { return *_tweenBuilder; }
    Scheduler& scheduler() { return _scheduler; }
    Stage& stage() { return _stage; }
    const ComponentRegistry& registry() const { return _registry; }

    // Registered in the services' ClassRegistry under a control's key (or under the class name a
    // control layout gives as "customParams.customComponentClass") to make that control.
    using ControlFactory = std::shared_ptr<BaseControl>(const ControlArgs& args);

    // A control from its control layout (loaded under args.controlName): an object of the class
    // registered for the layout's "customComponentClass", else for its key, else a plain
    // BaseControl; the layout's tree goes into it and its "_" parts are bound. Custom elements of
    // the layout get the asset loader, the animation library and the services, in that order.
    // A missing or broken layout, or an unregistered class the layout names, is logged and gives
    // null. A forced class stands in place of the one the layout names.
    std::shared_ptr<BaseControl> create(const ControlArgs& args, std::string_view forcedClass = {});

private:
    LayoutBuilder _layouts;
    std::unique_ptr<ITweenBuilder> _tweenBuilder;
    Scheduler& _scheduler;
    Stage& _stage;
    const ComponentRegistry& _registry;
};

} // namespace wsp
