#pragma once

#include <memory>
#include <optional>

#include "core/components/BaseComponentViewer.h"
#include "platform/anim/SchedulerId.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

class ControlTutorialText;
class HandContainer;
class Sprite;
class TutorialMesh;
class TutorialStepData;
class VirtualDisplayObject;

// The overlay of an open tutorial step ("component_tutorial"): the dimmer with its rounded hole,
// the lifted copy of a highlighted control, the text bubble, the bobbing arrow and the tapping or
// swiping hand. Its pieces are made once and reused by every later opening; the proxy and the
// hand's and arrow's tweens live only while it is open.
class TutorialComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "TutorialComponentViewer";
    static constexpr double CELL = 70;
    // Sent after a resize has drawn the step again: the board and the controls have moved, so
    // the controller finds its cells and its control anew.
    static constexpr char STAGE_RESIZED[] = "tutorialStageResized";

    explicit TutorialComponentViewer(const ComponentViewerArgs& args);

    const std::shared_ptr<TutorialStepData>& tutorialStepData() const { return _tutorialStepData; }
    void setTutorialStepData(std::shared_ptr<TutorialStepData> step);
    // The highlight and the lifted control (none: seen through the hole, or no highlight).
    void update(std::optional<Rectangle> rectangle, std::shared_ptr<DisplayObject> control);
    // A board cell's size on the stage, before the step is given; the hand and its ripples keep
    // to the cell's centre.
    void setCellSize(double size) { _cellSize = size; }

    void show() override;
    // The step on show is drawn again over the new stage: the mask, the bubble and the arrow.
    void stageResized() override;
    void hide() override;
    std::string_view logName() const override { return LOG_NAME; }

    // Where the bubble goes for a layout of W x H and a bubble of w x h: before the 10 px shift.
    static Point placeBubble(std::uint32_t pivot, double W, double H, double w, double h, int shiftX, int shiftY,
                             const std::optional<Rectangle>& rectangle);
    // The bobbing tween's end point from the start, or the start itself for angles that do not bob.
    static Point bobTarget(Point start, int degrees);

    const std::shared_ptr<TutorialMesh>& tutorialMesh() const { return _tutorialMesh; }
    const std::shared_ptr<ControlTutorialText>& textControl() const { return _tutorialTextControl; }
    const std::shared_ptr<DisplayObject>& arrow() const { return _arrow; }
    const std::shared_ptr<HandContainer>& handContainer() const { return _handContainer; }
    const std::shared_ptr<Sprite>& divorcesContainer() const { return _divorcesContainer; }
    const std::shared_ptr<VirtualDisplayObject>& virtualDisplayObject() const { return _virtualDisplayObject; }
    SchedulerId handAnimationId() const { return _handAnimationID; }

private:
    std::shared_ptr<DisplayObject> picture(const char* texture, double w, double h, std::uint32_t rgb) const;
    bool soft() const;
    void place();
    void startArrow(Point at);
    void stopTweens();
    void tapPhase(int phase);
    void swipePhase(int phase);
    // The hand's points are given from the top-left of a cell at scale 1; the art is not scaled,
    // so the offset is kept from the cell's centre.
    Point handAt(Point cell, double x, double y) const;
    Scheduler* scheduler() const;
    void addPiece(const std::shared_ptr<DisplayObject>& piece);

    std::shared_ptr<TutorialStepData> _tutorialStepData;
    std::shared_ptr<TutorialMesh> _tutorialMesh;
    std::shared_ptr<ControlTutorialText> _tutorialTextControl;
    std::shared_ptr<DisplayObject> _arrow;
    SchedulerId _arrowTween = 0;
    std::shared_ptr<HandContainer> _handContainer;
    SchedulerId _handAnimationID = 0;
    std::shared_ptr<Sprite> _divorcesContainer;
    std::shared_ptr<DisplayObject> _divorce;
    std::shared_ptr<DisplayObject> _divorce1;
    std::shared_ptr<VirtualDisplayObject> _virtualDisplayObject;
    std::shared_ptr<DisplayObject> _displayObject;
    std::optional<Rectangle> _illuminationRectangle;
    unsigned _generation = 0;
    double _cellSize = CELL;
};

} // namespace wsp
