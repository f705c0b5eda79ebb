/*
 * Holds the player's swap for the time between playerMove and exit, with -1 in both cells meaning
 * that none has arrived.
 */
#include "engine/states/InputState.h"

#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

void InputState::run(int32_t)
{
    _startCell = -1;
    _endCell = -1;
}

void InputState::exit()
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    c->host().write(GameFieldThreadProtocol::COMMAND_BOARD, GameFieldThreadProtocol::BOARD_FUNCTION_HIGHLIGHT_CHIP,
                           0, false, 0);
    // Without a swap the record keeps whatever cells it already had.
    if (_startCell >= 0 && _endCell >= 0) {
        c->statesResult().startCell = _startCell;
        c->statesResult().endCell = _endCell;
        _startCell = -1;
        _endCell = -1;
    }
}

void InputState::playerMove(int32_t startCell, int32_t endCell)
{
    _startCell = startCell;
    _endCell = endCell;
    // Must come after both cells are stored, because exit hands them on when this state is left.
    next();
}

} // namespace wsp
