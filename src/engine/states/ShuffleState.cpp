#include "engine/states/ShuffleState.h"

#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

void ShuffleState::run(int32_t)
{
    if (ThreadedGameFieldLogicController* c = controller()) {
        _limit = c->gamePrototypeConfig().SHUFFLE_LIMIT + 1;
    }
    next();
}

} // namespace wsp
