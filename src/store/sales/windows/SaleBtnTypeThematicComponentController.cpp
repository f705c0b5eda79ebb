/*
 * Ties the shared button behaviour to the thematic sale kind; its own part is finding the window
 * key.
 */
#include "store/sales/windows/SaleBtnTypeThematicComponentController.h"

#include "data/sales/SalePrototype.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleBtnTypeThematicComponentViewer.h"

namespace wsp {

SaleBtnTypeThematicComponentController::SaleBtnTypeThematicComponentController(SaleBtnTypeThematicComponentViewer& viewer,
                                                                               IBaseController* parent, Services services)
    : SaleBtnTypeComponentController(viewer, parent, std::move(services), SalePrototype::TYPE_THEMATIC) {}

// Asked anew at each tap, so the window follows what the sale controller names for this kind at
// that moment. With no controller or no name the key is empty, and the tap is recorded but opens
// nothing.
std::string SaleBtnTypeThematicComponentController::windowKey() const {
    ISaleController* sale = sales();
    return sale != nullptr ? sale->getComponentNameByType(_saleType).value_or("") : std::string();
}

} // namespace wsp
