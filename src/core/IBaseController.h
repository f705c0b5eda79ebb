#pragma once

namespace wsp {

class ISystemController;
class SystemData;

// What every controller offers: its way to the system controller and the root model through the
// chain of parents, and the two lifecycle hooks.
class IBaseController {
public:
    virtual ~IBaseController() = default;

    // The system controller, or none when the chain does not reach one.
    virtual ISystemController* systemController() = 0;
    // The root model, or none when the chain does not reach a system controller.
    virtual SystemData* systemData() = 0;
    // Called once right after a component controller is made.
    virtual void construct() = 0;
    // Releases the controller: listeners, timers, children, and last its parent.
    virtual void destruct() = 0;

    // The chain's test for "is this the system controller"; only ISystemController answers itself.
    virtual ISystemController* asSystemController() { return nullptr; }
};

} // namespace wsp
