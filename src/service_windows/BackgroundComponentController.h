#pragma once

#include <string_view>

#include "core/components/BaseComponentController.h"

namespace wsp {

// The logic of the picture behind a level ("component_background"): nothing beyond the component
// base; the game screen's brancher shows and hides it with the in-level settings.
class BackgroundComponentController : public BaseComponentController {
public:
    using BaseComponentController::BaseComponentController;
    std::string_view logName() const { return "BackgroundComponentController"; }
};

} // namespace wsp
