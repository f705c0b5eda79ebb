#include "map/store/MapSaleTypeVirtualComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"

namespace wsp {

void MapSaleTypeVirtualComponentController::handler_closeClick() {
    ComponentManager* components = _services != nullptr ? _services->componentManager : nullptr;
    if (components != nullptr && !components->isOpened(ORGANIZER)) components->show(BUTTON_NAME);
    SaleTypeVirtualComponentController::handler_closeClick();
}

} // namespace wsp
