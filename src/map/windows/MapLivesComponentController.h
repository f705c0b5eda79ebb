#pragma once

#include "store/LivesComponentController.h"

namespace wsp {

// The lives counter on the map: a tap is ignored while the map screen takes no input (a tutorial
// step, a window over it, a level in play); otherwise, or with no map screen made, the counter's
// own tap runs.
class MapLivesComponentController : public LivesComponentController {
public:
    using LivesComponentController::LivesComponentController;

protected:
    void handler_buyTriggered() override;
};

} // namespace wsp
