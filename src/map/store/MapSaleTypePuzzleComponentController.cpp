#include "map/store/MapSaleTypePuzzleComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "data/sales/SalePrototype.h"
#include "store/sales/ISaleController.h"

namespace wsp {

void MapSaleTypePuzzleComponentController::handler_closeClick() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    ISaleController* sale = sales();
    const std::string button = sale != nullptr ? sale->getBtnComponentNameByType(SalePrototype::TYPE_PUZZLE).value_or("") : "";
    if (manager != nullptr && !button.empty() && !manager->isOpened(ORGANIZER)) manager->show(button);
    SaleTypePuzzleComponentController::handler_closeClick();
}

} // namespace wsp
