/*
 * Restores the map button, then runs the base class's close handling.
 */
#include "map/store/MapSaleTypePuzzleComponentController.h"

namespace wsp {

void MapSaleTypePuzzleComponentController::handler_closeClick() {
    showMapButton();
    SaleTypePuzzleComponentController::handler_closeClick();
}

} // namespace wsp
