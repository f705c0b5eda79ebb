/*
 * Takes the next word of a script and works out the cell it leads to, leaving the caller to act on
 * a step that is not inside the board.
 */
#include "engine/MovingPlatformRules.h"

namespace wsp {

MovingPlatformRules::Step MovingPlatformRules::nextStep(MovingPlatformData& data, int32_t cell, int32_t width,
                                                        int32_t area)
{
    Step step;
    const std::string& command = data.getNextStep();
    step.command = &command;
    const int32_t column = cell % width;
    if (command == "right") {
        step.to = cell + 1;
        // On a board 8 wide, cell 7 is column 7 and a step right would wrap to cell 8 in the next
        // row.
        step.inside = column + 1 < width;
    } else if (command == "left") {
        step.to = cell - 1;
        step.inside = column > 0;
    } else if (command == "down") {
        step.to = cell + width;
        step.inside = step.to < area;
    } else if (command == "up") {
        step.to = cell - width;
        step.inside = step.to >= 0;
    } else if (command == "goto") {
        // This second read uses up the target, which would otherwise be played as the next word.
        step.to = MovingPlatformData::parseTarget(data.getNextStep());
        step.inside = step.to >= 0 && step.to < area;
    } else {
        return step;
    }
    step.moves = true;
    return step;
}

} // namespace wsp
