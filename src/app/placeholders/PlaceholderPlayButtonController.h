#pragma once

#include "core/components/BaseComponentController.h"

namespace wsp {

// PLACEHOLDER controller of the map's play button "component_main_play" until the map windows
// exist: a tap on its viewer's button starts the next main level.
class PlaceholderPlayButtonController : public BaseComponentController {
public:
    PlaceholderPlayButtonController(BaseComponentViewer& viewer, IBaseController* parent);
    ~PlaceholderPlayButtonController() override;

private:
    ListenerId _playListener = 0;
};

} // namespace wsp
