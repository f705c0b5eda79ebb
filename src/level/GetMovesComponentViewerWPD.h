#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/BezierCurve.h"
#include "level/GetMovesComponentViewerMap.h"

namespace wsp {

class DisplayObjectContainer;

// This game's out-of-moves window: the bought moves fly one by one from the pressed offer to the
// moves counter, each over two curves with a sideways drift and a particle trail, and every
// arrival is reported so the counter can count up.
//
// The curves are fixed by the first flight in the life of the viewer object and reused by every
// later one, whichever offer was pressed, while the stage keeps its size: a turn or a resize
// (even while the window was closed) moves the offers and the counter, so the next flight after
// one fixes them anew. The flights run on the shared scheduler, so they end
// even when the window hides meanwhile. The flying piece and its trail come from the board's
// pools through functions the registration hands in; without them a plain star-coloured quad
// flies without a trail.
class GetMovesComponentViewerWPD : public GetMovesComponentViewerMap {
public:
    static constexpr double MOVE_FLIGHT_DURATION = 1;
    static constexpr double DELAY_BETWEEN_MOVES = 0.2;
    static constexpr std::int32_t FLIGHT_DRIFT = 50;

    struct FlightPieces {
        // A piece standing on the first frame of the field animation "efflypart".
        std::function<DisplayObjectPtr()> makePiece;
        // A particle trail following the piece for the duration.
        std::function<void(DisplayObjectContainer& layer, const DisplayObjectPtr& piece, double duration)> attachTrail;
        // Uniform in [0, 1).
        std::function<double()> random;
    };

    GetMovesComponentViewerWPD(const ComponentViewerArgs& args, EventSource enteredMapEvent, FlightPieces pieces)
        : GetMovesComponentViewerMap(args, std::move(enteredMapEvent)), _pieces(std::move(pieces)) {}

    double startTurnsFlightAnimation(Point finishPos, std::int32_t turnsCount) override;

    const std::optional<BezierCurve>& bezier1() const { return _bezier1; }
    const std::optional<BezierCurve>& bezier2() const { return _bezier2; }
    Point startPoint() const { return _startPoint; }

    std::string_view logName() const override { return "GetMovesComponentViewerWPD"; }

private:
    void fly();

    FlightPieces _pieces;
    std::optional<BezierCurve> _bezier1;
    std::optional<BezierCurve> _bezier2;
    Point _startPoint;
    // The stage's size when the curves were fixed.
    Point _curvesStage;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
