#pragma once

#include <memory>
#include <string_view>

#include "core/BaseController.h"
#include "map/IEventsController.h"

namespace wsp {

// PLACEHOLDER for the events controller until the timed events exist: no live events (no
// custom-levels event, no magic-time entries, nothing to load), and its passes do nothing.
class PlaceholderEventsController : public BaseController, public IEventsController {
public:
    explicit PlaceholderEventsController(IBaseController* parent) : BaseController(parent) {}
    std::string_view logName() const { return "PlaceholderEventsController"; }
    void handleUserInit() override {}
    std::shared_ptr<EventData> getActiveCustomLevelsEvent() const override { return nullptr; }
    void handleLevelEnd() override {}
};

} // namespace wsp
