/*
 * Undoes the recorded swap on the board and on the animation clock, then passes on.
 */
#include "engine/states/ReturnerState.h"

#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

void ReturnerState::run(int32_t)
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    StatesResultData& r = c->statesResult();
    const double swapTime = c->gamePrototypeConfig().SWAP_ANIMATION_TIME;
    if (r.startCell >= 0 && r.endCell >= 0) {
        c->swapChips(r.startCell, r.endCell, swapTime, true, true, r.animationDelay);
        // The swap is written at the old clock and the sound after this step: from 2.0 with a swap
        // time of 0.4, the chips start back at 2.0 and the sound plays at 2.2.
        r.animationDelay += swapTime;
        // Halfway through the swap back.
        c->host().write(GameFieldThreadProtocol::COMMAND_SOUND, GameFieldThreadProtocol::SOUND_FUNCTION_PLAY_SOUND,
                               r.animationDelay - swapTime / 2, "wrong_turn", 1, 1, true);
    }
    next();
}

} // namespace wsp
