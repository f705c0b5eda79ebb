#pragma once

#include <string>

#include "core/components/BaseComponentController.h"
#include "level/LevelHudContext.h"

namespace wsp {

class HintComponentViewer;

// The hints window's logic: gives the viewer the level's hint list and reports the window's use
// ("show", "changeHint", "hide") to the analytics as "component" records.
class HintComponentController : public BaseComponentController {
public:
    HintComponentController(HintComponentViewer& viewer, IBaseController* parent, LevelHudContext context);

    void post_component_show() override;
    void component_hide() override;

private:
    void send(const std::string& action, const std::string& title = {}, const std::string& direction = {});

    HintComponentViewer& _viewer;
    LevelHudContext _context;
    ListenerId _closeListener = 0;
    ListenerId _changeListener = 0;
};

} // namespace wsp
