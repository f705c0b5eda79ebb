#pragma once

#include "core/IBaseController.h"

namespace wsp {

class IPurchaseController;

// The game controller, as start-up sees it: init() loads the user, after which the controller
// makes the game-level controllers and calls the system controller's gameControllerInited().
class IGameController : public virtual IBaseController {
public:
    virtual void init() = 0;
    // Called by the user controller once the profile is in; later calls do nothing.
    virtual void userControllerInited() = 0;
    // None until the user is in.
    virtual IPurchaseController* purchaseController() = 0;
};

} // namespace wsp
