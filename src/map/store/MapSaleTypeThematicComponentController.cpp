/*
 * Calls for the map button first, then the base close handling.
 */
#include "map/store/MapSaleTypeThematicComponentController.h"

namespace wsp {

void MapSaleTypeThematicComponentController::handler_closeClick() {
    showMapButton();
    SaleTypeThematicComponentController::handler_closeClick();
}

} // namespace wsp
