/*
 * Lets the buy tap reach the base counter only when MapHudInput::takesTaps() returns true.
 */
#include "map/windows/MapLivesComponentController.h"

#include "map/windows/MapHudInput.h"

namespace wsp {

void MapLivesComponentController::handler_buyTriggered() {
    if (MapHudInput::takesTaps(_services)) LivesComponentController::handler_buyTriggered();
}

} // namespace wsp
