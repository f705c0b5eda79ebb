/*
 * Decides whether a HUD tap counts by asking the map screen's controller, where one can be
 * reached.
 */
#include "map/windows/MapHudInput.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "map/travel/MapTravelComponentController.h"

namespace wsp {

bool MapHudInput::takesTaps(const ApplicationServices* services) {
    const ComponentManager* manager = services != nullptr ? services->componentManager : nullptr;
    if (manager == nullptr) return true;
    // A controller that is missing or of another type casts to null, and the tap then counts.
    auto* map = dynamic_cast<MapTravelComponentController*>(manager->takeController(MAP_TRAVEL).get());
    return map == nullptr || map->mapTravelingEnabled();
}

} // namespace wsp
