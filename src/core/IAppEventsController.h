#pragma once

#include <string>

#include "core/IBaseController.h"

namespace wsp {

// The social network's standard application events the game reports as a player gets on.
class IAppEventsController : public virtual IBaseController {
public:
    // The level-achieved event for that level.
    virtual void sendLevelsAchieved(const std::string& level) = 0;
    // The tutorial-completed event.
    virtual void sendCompletedTutorial() = 0;
    virtual void sendClickBtnOpenBank() = 0;
};

} // namespace wsp
