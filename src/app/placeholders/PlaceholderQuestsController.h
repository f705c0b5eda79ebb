#pragma once

#include <string_view>

#include "core/BaseController.h"
#include "map/IQuestsController.h"

namespace wsp {

// PLACEHOLDER for "controller_quests" until the quests controller exists: it issues nothing.
class PlaceholderQuestsController : public BaseController, public IQuestsController {
public:
    explicit PlaceholderQuestsController(IBaseController* parent) : BaseController(parent) {}
    std::string_view logName() const { return "PlaceholderQuestsController"; }
    void handleUserInit() override {}
};

} // namespace wsp
