#pragma once

#include "core/ControllerAccessLevel.h"
#include "core/IBaseController.h"

namespace wsp {

// Base of every controller: made with its parent, through which it reaches the system controller
// and the root model without holding either. The chain is walked on every read and nothing is
// cached, so a controller always sees the root model the system controller holds now.
// The parent is not owned; destruct() drops it and the chain then answers none.
class BaseController : public ControllerAccessLevel, public virtual IBaseController {
public:
    explicit BaseController(IBaseController* baseController) : _baseController(baseController) {}

    ISystemController* systemController() override;
    SystemData* systemData() override;
    void construct() override {}
    void destruct() override { _baseController = nullptr; }

    IBaseController* baseController() const { return _baseController; }

private:
    // Whether there is a parent to ask; a controller that is its own parent (the application)
    // must answer from an override, never by asking itself.
    bool hasOtherParent() const;

    IBaseController* _baseController;
};

} // namespace wsp
