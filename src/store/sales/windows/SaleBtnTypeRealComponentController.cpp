/*
 * Picks the icon for the real-money sale's button at each showing, before the countdown starts, by
 * cutting the sale's picture name down to an icon name.
 */
#include "store/sales/windows/SaleBtnTypeRealComponentController.h"

#include "data/sales/SalePrototype.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleBtnTypeRealComponentViewer.h"

namespace wsp {

SaleBtnTypeRealComponentController::SaleBtnTypeRealComponentController(SaleBtnTypeRealComponentViewer& viewer,
                                                                       IBaseController* parent, Services services)
    : SaleBtnTypeComponentController(viewer, parent, std::move(services), SalePrototype::TYPE_REAL), _realViewer(viewer) {}

std::string SaleBtnTypeRealComponentController::iconName(const std::string& image) {
    // Only the last "_" counts: "gold_pack_big" gives "gold_pack", while "gold" has none and gives
    // an empty name.
    const std::size_t cut = image.rfind('_');
    return cut == std::string::npos ? std::string() : image.substr(0, cut);
}

void SaleBtnTypeRealComponentController::onShown() {
    ISaleController* sale = sales();
    const auto proto = sale != nullptr ? sale->getSaleProtoByType(_saleType) : nullptr;
    // Without a sale the icons stay as they were; a sale without a picture gives an empty name,
    // which hides every named icon.
    if (proto) _realViewer.setCurrentTexture(iconName(proto->getImage().value_or("")));
}

} // namespace wsp
