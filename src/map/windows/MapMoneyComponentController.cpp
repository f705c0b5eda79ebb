/*
 * Lets the bank tap reach the base counter only when MapHudInput::takesTaps() returns true.
 */
#include "map/windows/MapMoneyComponentController.h"

#include "map/windows/MapHudInput.h"

namespace wsp {

void MapMoneyComponentController::handler_bankTriggered() {
    if (MapHudInput::takesTaps(_services)) MoneyComponentController::handler_bankTriggered();
}

} // namespace wsp
