#pragma once

#include <memory>
#include <optional>

#include "core/components/BaseComponentController.h"
#include "level/tutorial/ITutorialComponentController.h"

namespace wsp {

class DisplayObject;
class IGameScene;
class TutorialComponentViewer;
class TutorialStepData;

// The logic of "component_tutorial": takes the open step's id as its parameter, places the hand
// on the board and restricts the next swap to the taught one, finds the highlight (a control of
// another component, or the block of board cells of the step's mask) and hands it to the viewer.
// The highlight it keeps, in stage coordinates, is what trigger kind 8 tests.
//
// A control that cannot be found is logged; the step stays open without a highlight of its own
// and closes by its finish triggers. After a turn or a resize the hand, the cells' block and the
// control are found again on the next frame, once the board and the windows have been laid out
// for the new stage. A hand pair the board cannot swap (off the board, not
// neighbours, a chip that cannot move, a swap that matches nothing) sets no restriction (logged),
// and the tutorial controller skips the step, so the player is never left without a legal swap.
class TutorialComponentController : public BaseComponentController, public ITutorialComponentController {
public:
    static constexpr std::string_view LOG_NAME = "TutorialComponentController";
    static constexpr double CELL = 70;

    TutorialComponentController(TutorialComponentViewer& viewer, IBaseController* parent);

    void post_component_show() override;
    void component_hide() override;

    std::optional<Rectangle> illuminationRectangle() const override { return _illuminationRectangle; }
    // The highlight of a cell mask over the scene: the smallest block covering the first and the
    // last "1"; none for a mask without one or without a scene.
    static std::optional<Rectangle> rectangleFromMask(const std::optional<std::string>& mask, const IGameScene* scene);
    // A board cell's size on the stage: 70 px at the scale the board is drawn at.
    static double cellSize(const IGameScene& scene);
    std::string_view logName() const { return LOG_NAME; }

private:
    std::shared_ptr<IGameScene> gameScene() const;
    void applyRectangle(std::optional<Rectangle> rectangle, std::shared_ptr<DisplayObject> control);
    void locateControl();
    void placeHand();
    void relocate();
    std::shared_ptr<DisplayObject> findControl() const;

    TutorialComponentViewer& _tutorialComponentViewer;
    std::optional<Rectangle> _illuminationRectangle;
    std::shared_ptr<BaseComponentViewer> _targetViewer;
    std::shared_ptr<TutorialStepData> _tutorialStepData;
    ListenerId _showCompleteListener = 0;
    ListenerId _resizeListener = 0;
    SchedulerId _locateCall = 0;
    SchedulerId _relocateCall = 0;
};

} // namespace wsp
