/*
 * Hands the turn back to the controller once a state finishes.
 */
#include "engine/states/AbstractState.h"

#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

void AbstractState::next()
{
    if (m_controller) {
        m_controller->updateState();
    }
}

} // namespace wsp
