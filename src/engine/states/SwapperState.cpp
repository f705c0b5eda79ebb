/*
 * Swaps the two chosen cells in the model and moves the animation clock on by one swap, so that
 * what follows starts after it.
 */
#include "engine/states/SwapperState.h"

#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <algorithm>
#include <cstdlib>

namespace wsp {

void SwapperState::run(int32_t)
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    StatesResultData& r = c->statesResult();
    const GamePrototypeConfig& config = c->gamePrototypeConfig();
    if (config.SHOW_EFFECTIVE_MATCH) {
        // Neighbours in a row differ by 1 and neighbours in a column by the board width: 12 and 13
        // are horizontal, 12 and 21 vertical.
        c->host().write(GameFieldThreadProtocol::COMMAND_FX, GameFieldThreadProtocol::FX_FUNCTION_SHOW_BG_EFFECT, 0, "effective_match", std::abs(r.startCell - r.endCell) > 1 ? "vertical" : "horisontal",
                                std::min(r.startCell, r.endCell), 0.1);
    }
    c->swapChips(r.startCell, r.endCell, config.SWAP_ANIMATION_TIME, true, false, 0);
    r.animationDelay += config.SWAP_ANIMATION_TIME;
    next();
}

} // namespace wsp
