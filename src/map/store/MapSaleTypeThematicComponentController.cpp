#include "map/store/MapSaleTypeThematicComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "data/sales/SalePrototype.h"
#include "store/sales/ISaleController.h"

namespace wsp {

void MapSaleTypeThematicComponentController::handler_closeClick() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    ISaleController* sale = sales();
    const std::string button = sale != nullptr ? sale->getBtnComponentNameByType(SalePrototype::TYPE_THEMATIC).value_or("") : "";
    if (manager != nullptr && !button.empty() && !manager->isOpened(ORGANIZER)) manager->show(button);
    SaleTypeThematicComponentController::handler_closeClick();
}

} // namespace wsp
