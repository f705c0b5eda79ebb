#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "core/BaseController.h"
#include "core/components/IBaseComponentController.h"
#include "core/components/CallRegistrar.h"

namespace wsp {

class BaseComponentViewer;
struct ApplicationServices;
class IComponentLogicBrancher;

// The logic half of a component: keeps the show parameter from pre_component_show to
// component_hide, and cancels at hide every tween and delayed call it registered. Subclasses that
// override a hook call the base version.
//
// The viewer is held by reference: the component manager (or the multiplex controller) owns both
// halves and drops the controller no later than the viewer. The scheduler is taken from the
// viewer's builder at construction, so the controller still cancels its calls after the viewer
// was destroyed.
class BaseComponentController : public BaseController, public IBaseComponentController, protected CallRegistrar {
public:
    BaseComponentController(BaseComponentViewer& viewer, IBaseController* baseController);

    bool checkShow() override { return true; }
    void pre_component_show(const Value& params) override { additionalControllerParams = params; }
    void post_component_show() override {}
    void component_hide() override;

    BaseComponentViewer& component() const { return _component; }
    // The application's services, taken from the viewer at construction; null only for a viewer
    // made by hand without them.
    ApplicationServices* services() const { return _services; }

    const std::shared_ptr<IComponentLogicBrancher>& logicBrancher(ControllerAccessLevel::Key) const {
        return _logicBrancher;
    }
    void setLogicBrancher(ControllerAccessLevel::Key, std::shared_ptr<IComponentLogicBrancher> brancher) {
        _logicBrancher = std::move(brancher);
    }

    // The parameter of the current show; null when there is none.
    Value additionalControllerParams;

protected:
    using CallRegistrar::registerTween;
    using CallRegistrar::registerDelay;
    using CallRegistrar::doTween;
    using CallRegistrar::doDelay;
    using CallRegistrar::doDelayByFrames;
    using CallRegistrar::doRepeatCall;

    BaseComponentViewer& _component;
    ApplicationServices* _services;

private:
    std::shared_ptr<IComponentLogicBrancher> _logicBrancher;
};

} // namespace wsp
