#pragma once

#include <memory>

#include "core/layout/ITweenBuilder.h"
#include "platform/layout/LayoutBuilder.h"

namespace wsp {

class ComponentRegistry;
class Scheduler;
class Stage;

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

private:
    LayoutBuilder _layouts;
    std::unique_ptr<ITweenBuilder> _tweenBuilder;
    Scheduler& _scheduler;
    Stage& _stage;
    const ComponentRegistry& _registry;
};

} // namespace wsp
