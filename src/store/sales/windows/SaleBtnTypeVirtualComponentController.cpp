/*
 * Hands the cash sale's type to the shared map-button controller and lets taps count only while
 * the sales controller has a prototype of `_saleType`.
 */
#include "store/sales/windows/SaleBtnTypeVirtualComponentController.h"

#include "data/sales/SalePrototype.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleBtnTypeVirtualComponentViewer.h"

namespace wsp {

SaleBtnTypeVirtualComponentController::SaleBtnTypeVirtualComponentController(SaleBtnTypeVirtualComponentViewer& viewer,
                                                                             IBaseController* parent, Services services)
    : SaleBtnTypeComponentController(viewer, parent, std::move(services), SalePrototype::TYPE_VIRTUAL) {}

bool SaleBtnTypeVirtualComponentController::listensForTaps() const {
    // No sales controller means no taps, and the null check keeps the prototype lookup from
    // running on nothing.
    ISaleController* sale = sales();
    return sale != nullptr && sale->getSaleProtoByType(_saleType) != nullptr;
}

} // namespace wsp
