/*
 * Hands a settings press, with its event, to the base button only when MapHudInput::takesTaps()
 * returns true.
 */
#include "map/windows/MapSettingsButtonComponentController.h"

#include "map/windows/MapHudInput.h"

namespace wsp {

void MapSettingsButtonComponentController::handler_settingsButtonTriggered(const Event& event) {
    if (MapHudInput::takesTaps(_services)) SettingsButtonComponentController::handler_settingsButtonTriggered(event);
}

} // namespace wsp
