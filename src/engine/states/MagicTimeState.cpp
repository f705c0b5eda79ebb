#include "engine/states/MagicTimeState.h"

#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

void MagicTimeState::run(int32_t)
{
    if (ThreadedGameFieldLogicController* c = controller()) {
        c->statesResult().magicTimeCompleted = true;
    }
    next();
}

} // namespace wsp
