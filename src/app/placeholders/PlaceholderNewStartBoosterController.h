#pragma once

#include "core/components/BaseComponentController.h"

namespace wsp {

// PLACEHOLDER controller of "component_new_start_boosters" until the map windows exist. Its show
// parameter is the start booster's ident (text or number); OK closes the window, so the map the
// window dims takes taps again.
class PlaceholderNewStartBoosterController : public BaseComponentController {
public:
    PlaceholderNewStartBoosterController(BaseComponentViewer& viewer, IBaseController* parent);

    void pre_component_show(const Value& params) override;
};

} // namespace wsp
