#pragma once

#include "core/components/BaseComponentController.h"
#include "level/IGameGoalsController.h"
#include "level/LevelHudContext.h"

namespace wsp {

class GameTargetsComponentViewer;

// The goals and moves panel's logic: hands the viewer the level in play and runs the info
// button's attention (a jump or a shine every 5 s) until the player's first tap, which the
// profile keeps so no later level nags again.
class GameTargetsComponentController : public BaseComponentController, public IGameGoalsController {
public:
    static constexpr double ATTENTION_INTERVAL = 5;

    GameTargetsComponentController(GameTargetsComponentViewer& viewer, IBaseController* parent, LevelHudContext context);

    void post_component_show() override;
    void component_hide() override;

    void stopAnimationAndDisableTouchableInfoButton() override;
    Point getMovesTextFieldPosition() const override;
    void showIncreaseMovesAnimation(int32_t movesCount) override;
    void setFakeValue(int32_t value, std::optional<uint32_t> color) override;
    void updateGoalsContainer() override;
    void update(bool force) override;
    void visibleInfoButton(bool visible) override;
    std::shared_ptr<DisplayObject> getTargetByIdent(const std::string& ident) const override;
    void tweenOut() override;

    GameTargetsComponentViewer& viewer() const { return _viewer; }
    bool hintButtonWasClicked() const { return _hintBtnWasClicked; }
    // Each attention shown, "jump" or "shine", for the tests and the bots.
    int attentionsShown() const { return _attentions; }

private:
    void listenToInfoButton();
    void scheduleAttention();
    void attention();
    void stopAttention();
    void onInfoTap();

    GameTargetsComponentViewer& _viewer;
    LevelHudContext _context;
    bool _hintBtnWasClicked = false;
    SchedulerId _attentionCall = 0;
    ListenerId _infoListener = 0;
    // The viewer may call back after this controller is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    int _attentions = 0;
};

} // namespace wsp
