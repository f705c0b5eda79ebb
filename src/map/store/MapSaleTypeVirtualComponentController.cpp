/*
 * Asks for the map button, then passes the close click on.
 */
#include "map/store/MapSaleTypeVirtualComponentController.h"

namespace wsp {

void MapSaleTypeVirtualComponentController::handler_closeClick() {
    showMapButton();
    SaleTypeVirtualComponentController::handler_closeClick();
}

} // namespace wsp
