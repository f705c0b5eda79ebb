#include "map/store/MapSaleTypeRealComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"

namespace wsp {

void MapSaleTypeRealComponentController::handler_closeClick() {
    ComponentManager* components = _services != nullptr ? _services->componentManager : nullptr;
    if (components != nullptr && !components->isOpened(ORGANIZER)) components->show(BUTTON_NAME);
    SaleTypeRealComponentController::handler_closeClick();
}

} // namespace wsp
