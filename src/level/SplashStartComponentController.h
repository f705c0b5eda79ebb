#pragma once

#include "core/components/BaseComponentController.h"
#include "level/LevelHudContext.h"

namespace wsp {

class GameTargetsComponentViewer;
class SplashStartComponentViewer;

// The level-start splash's logic: hides the content of the HUD's goal tiles until the cards land,
// hands each card its tile's picture position on the first frame after "showComplete" (while the
// cards are still full size), reveals each tile at landing, and hides and destroys the splash at
// "complete".
class SplashStartComponentController : public BaseComponentController {
public:
    SplashStartComponentController(SplashStartComponentViewer& viewer, IBaseController* parent, LevelHudContext context);

    void pre_component_show(const Value& params) override;
    void component_hide() override;

private:
    GameTargetsComponentViewer* goalsPanel() const;
    void onShowComplete();

    SplashStartComponentViewer& _viewer;
    LevelHudContext _context;
    ListenerId _showListener = 0;
    ListenerId _completeListener = 0;
};

} // namespace wsp
