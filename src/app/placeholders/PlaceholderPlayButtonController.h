#pragma once

#include "core/components/BaseComponentController.h"

namespace wsp {

// PLACEHOLDER controller of the map's play button "component_main_play" until the map windows
// exist: shows the next main level's number without leading zeros at every show, and a tap on its
// viewer's button starts that level.
class PlaceholderPlayButtonController : public BaseComponentController {
public:
    PlaceholderPlayButtonController(BaseComponentViewer& viewer, IBaseController* parent);

    void post_component_show() override;
};

} // namespace wsp
