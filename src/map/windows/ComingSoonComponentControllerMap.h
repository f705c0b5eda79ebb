#pragma once

#include "service_windows/ComingSoonComponentController.h"

namespace wsp {

// The coming-soon window on the map: its accept button closes it and the need-more-stars window
// (which may have opened it) and opens the level-cap event window.
class ComingSoonComponentControllerMap : public ComingSoonComponentController {
public:
    static constexpr const char* MORE_STARS = "component_more_stars";
    static constexpr const char* LEVEL_CAP = "component_event_levelcap_window";

    using ComingSoonComponentController::ComingSoonComponentController;

protected:
    void handler_playClick() override;
};

} // namespace wsp
