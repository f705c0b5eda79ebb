/*
 * Sends bought moves flying from the pressed offer to the counter. startTurnsFlightAnimation()
 * fixes two joined curves and schedules one fly() per move; each fly() launches a piece and
 * dispatches an event when it lands. The delayed calls hold a weak token of the viewer, because
 * they can come due after it is gone.
 */
#include "level/GetMovesComponentViewerWPD.h"

#include "core/components/UiBuilder.h"
#include "core/utils/BezierFlightAnimator.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Button.h"

namespace wsp {

double GetMovesComponentViewerWPD::startTurnsFlightAnimation(Point finishPos, std::int32_t turnsCount) {
    if (_uiBuilder == nullptr || turnsCount <= 0) return 0;
    const Stage& stage = _uiBuilder->stage();
    const Point size{stage.stageWidth(), stage.stageHeight()};
    // While the curves are kept, a new finishPos has no effect; only a changed stage size makes
    // the next call read it.
    if (size.x != _curvesStage.x || size.y != _curvesStage.y) _bezier1.reset();
    if (!_bezier1) {
        _curvesStage = size;
        if (_currentButton) {
            const Rectangle bounds = _currentButton->getBounds(_currentButton.get());
            _startPoint = _currentButton->localToGlobal({bounds.width / 2, 50});
        }
        // Both curves share the midpoint, so the path has no gap. From (400, 600) to (200, 100)
        // they meet at (300, 350).
        const Point mid{(_startPoint.x + finishPos.x) / 2, (_startPoint.y + finishPos.y) / 2};
        _bezier1 = BezierCurve(_startPoint, {_startPoint.x - 340, _startPoint.y - 120}, mid);
        _bezier2 = BezierCurve(mid, {mid.x + 120, mid.y - 100}, finishPos);
    }
    const double spacing = turnsCount > 5 ? DELAY_BETWEEN_MOVES / 2 : DELAY_BETWEEN_MOVES;
    Scheduler& scheduler = _uiBuilder->scheduler();
    std::weak_ptr<int> alive = _alive;
    for (std::int32_t i = 0; i < turnsCount; ++i) {
        scheduler.delayCall(i * spacing, [this, alive] {
            if (!alive.expired()) fly();
        });
    }
    // One spacing longer than the last landing needs: 5 moves give 5 * 0.2 + 1 = 2 s, the last
    // landing at 1.8 s. 10 moves at half spacing also take 2 s.
    return turnsCount * spacing + MOVE_FLIGHT_DURATION;
}

void GetMovesComponentViewerWPD::fly() {
    Stage& stage = _uiBuilder->stage();
    Scheduler& scheduler = _uiBuilder->scheduler();
    DisplayObjectPtr piece = _pieces.makePiece ? _pieces.makePiece() : nullptr;
    if (!piece) {
        auto quad = std::make_shared<Quad>(18, 18, 0xFFD23A);
        quad->setPivotX(9);
        quad->setPivotY(9);
        piece = quad;
    }
    piece->setTouchable(false);
    piece->setPosition(_startPoint.x, _startPoint.y);
    stage.addChild(piece);
    const BezierFlightAnimator::Random random = _pieces.random ? _pieces.random : [] { return 0.5; };
    // The curves are set by now, since fly() is scheduled only after they are fixed.
    BezierFlightAnimator::start(scheduler, piece, MOVE_FLIGHT_DURATION, *_bezier1, _bezier2, FLIGHT_DRIFT, random);
    if (_pieces.attachTrail) _pieces.attachTrail(stage, piece, MOVE_FLIGHT_DURATION);
    std::weak_ptr<int> alive = _alive;
    scheduler.delayCall(MOVE_FLIGHT_DURATION, [this, alive, piece] {
        // Removal comes before the token check, so the piece leaves the stage even if the viewer
        // no longer exists.
        piece->removeFromParent(true);
        if (!alive.expired()) dispatchEventWith(EVENT_GOAL_FLIGHT_ENDED);
    });
}

} // namespace wsp
