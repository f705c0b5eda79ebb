#pragma once

#include "core/IBaseController.h"

namespace wsp {

class IBankController;
class IEnvironmentController;
class IGameController;
class ISegmentationController;
class IStatisticController;

// The controller at the top of the chain, which holds the root model and conducts start-up.
// IBaseController is a virtual base so that a system controller can be a BaseController too.
// The operations have empty defaults so that a stand-in at the top of a test chain only
// answers the chain; a getter answers none before its controller is made.
class ISystemController : public virtual IBaseController {
public:
    ISystemController* asSystemController() final { return this; }

    // Queues and loads the start-up assets.
    virtual void init() {}
    // The game controller reports the user loaded.
    virtual void gameControllerInited() {}

    virtual IGameController* gameController() { return nullptr; }
    virtual IBaseController* serverController() { return nullptr; }
    virtual IStatisticController* statisticController() { return nullptr; }
    virtual IEnvironmentController* environmentController() { return nullptr; }
    virtual IBaseController* seasonThemesController() { return nullptr; }
    virtual IBankController* bankController() { return nullptr; }
    virtual ISegmentationController* segmentationController() { return nullptr; }
};

} // namespace wsp
