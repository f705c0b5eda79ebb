/*
 * Puts the map button back before the base class handles closing.
 */
#include "map/store/MapSaleTypeRealComponentController.h"

namespace wsp {

void MapSaleTypeRealComponentController::handler_closeClick() {
    showMapButton();
    SaleTypeRealComponentController::handler_closeClick();
}

} // namespace wsp
