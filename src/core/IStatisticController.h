#pragma once

#include <string>

#include "core/IBaseController.h"

namespace wsp {

// The statistic controller, as start-up sees it: loading events and the news that the game
// controller is ready.
class IStatisticController : public virtual IBaseController {
public:
    virtual void sendLoadingEvent(const std::string& name) = 0;
    virtual void gameControllerInited() = 0;
};

} // namespace wsp
