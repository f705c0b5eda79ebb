#pragma once

#include <optional>
#include <string>

#include "core/components/BaseComponentController.h"
#include "level/IGameBoostersController.h"
#include "level/LevelHudContext.h"

namespace wsp {

class GameBoostersComponentViewer;
class IGameScene;

// The booster bar's logic: which boosters are unlocked (their unlock level is completed), which
// one is armed, the lock hint, and the way to the buy-booster window at count 0. The level scene
// decides whether arming is allowed at all; a tap it refuses changes nothing.
//
// While a booster is armed the board, the bar and the tutorial stay in front of the half-dark
// layer; a second tap on the armed booster disarms it.
class GameBoostersComponentController : public BaseComponentController, public IGameBoostersController {
public:
    GameBoostersComponentController(GameBoostersComponentViewer& viewer, IBaseController* parent, LevelHudContext context);
    ~GameBoostersComponentController() override;

    void post_component_show() override;
    void component_hide() override;

    void update() override;
    void activateBooster(const std::string& boosterType, bool locked) override;
    void deactivate() override;
    void hideBoosterTutorial() override;
    void resetActivatedBoosterPos() override;
    void tweenOut() override;

    const std::optional<std::string>& armed() const { return _armed; }
    GameBoostersComponentViewer& viewer() const { return _viewer; }

private:
    IGameScene* scene() const;
    void onActivateBooster(const std::string& ident, bool locked);
    void listenStage(const std::string& ident);
    void stopStage();

    GameBoostersComponentViewer& _viewer;
    LevelHudContext _context;
    std::optional<std::string> _armed;
    ListenerId _viewerListener = 0;
    ListenerId _stageListener = 0;
};

} // namespace wsp
