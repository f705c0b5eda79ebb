#pragma once

#include <string>
#include <string_view>

#include "core/BaseController.h"
#include "core/IAppEventsController.h"
#include "core/Logger.h"

namespace wsp {

// PLACEHOLDER for "app_events_controller" until the native services exist: this machine has no
// social network to tell, so each application event is only logged.
class PlaceholderAppEventsController : public BaseController, public IAppEventsController {
public:
    explicit PlaceholderAppEventsController(IBaseController* parent) : BaseController(parent) {}

    void sendLevelsAchieved(const std::string& level) override { log(*this, "level achieved", level); }
    void sendCompletedTutorial() override { log(*this, "tutorial completed"); }
    void sendClickBtnOpenBank() override { log(*this, "bank button clicked"); }
    std::string_view logName() const { return "PlaceholderAppEventsController"; }
};

} // namespace wsp
