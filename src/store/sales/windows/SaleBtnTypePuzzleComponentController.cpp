/*
 * Supplies the puzzle kind's window key and its closing work. When the time is up, the record's
 * start time is cleared, the window releases its pictures, and a fully bought sale is entered in
 * the profile's purchase list. The profile is saved once at the end, after all of these changes.
 */
#include "store/sales/windows/SaleBtnTypePuzzleComponentController.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "data/sales/SaleProductPrototype.h"
#include "data/sales/SalePrototype.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/ISaleWindowResources.h"
#include "store/sales/windows/SaleBtnTypePuzzleComponentViewer.h"

namespace wsp {

SaleBtnTypePuzzleComponentController::SaleBtnTypePuzzleComponentController(SaleBtnTypePuzzleComponentViewer& viewer,
                                                                           IBaseController* parent, Services services)
    : SaleBtnTypeComponentController(viewer, parent, std::move(services), SalePrototype::TYPE_PUZZLE) {}

std::string SaleBtnTypePuzzleComponentController::windowKey() const {
    ISaleController* sale = sales();
    // No sale controller, or no window named for this kind, gives an empty key, which opens
    // nothing on a tap and skips the picture release at the end.
    return sale != nullptr ? sale->getComponentNameByType(_saleType).value_or("") : std::string();
}

void SaleBtnTypePuzzleComponentController::onSaleOver() {
    UserData* profile = user();
    ISaleController* sale = sales();
    std::shared_ptr<UserSaleData> record = profile != nullptr ? profile->getSaleCollection().getUserSaleDataByType(_saleType) : nullptr;
    if (record) record->setStartSaleTime(modelKey(), 0);

    // Only a window already made holds pictures; asking the manager for a controller makes none.
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    const std::string window = windowKey();
    if (manager != nullptr && !window.empty()) {
        // The cast gives null both for no controller and for a window that doesn't keep pictures,
        // so either is passed over.
        if (auto* owner = dynamic_cast<ISaleWindowResources*>(manager->takeController(window).get())) owner->unloadResources();
    }

    const auto proto = sale != nullptr ? sale->getSaleProtoByType(_saleType) : nullptr;
    if (profile != nullptr && proto && proto->getIdent()) {
        // A reference to the profile's own list, which holds product and sale idents side by side:
        // products are looked up in it, and the sale's ident is added to it.
        std::vector<std::string>& bought = profile->getPurchasedSaleIdents();
        const auto& products = proto->saleProductPrototype();
        // With products a and b and only a in the list, the sale stays unmarked. A null product or
        // one without an ident also prevents the mark, while an empty product list counts as all
        // taken.
        const bool allTaken = std::all_of(products.begin(), products.end(), [&bought](const auto& product) {
            return product && product->getIdent() &&
                   std::find(bought.begin(), bought.end(), *product->getIdent()) != bought.end();
        });
        if (allTaken) {
            // Entered once: copies would outlive the single removal when the sale comes round again.
            if (std::find(bought.begin(), bought.end(), *proto->getIdent()) == bought.end()) bought.push_back(*proto->getIdent());
            if (record) {
                // Only a fully bought sale loses its ident and background here; one that ran out
                // with products left keeps both, with its start time at 0.
                record->setSaleIdent(modelKey(), std::nullopt);
                record->setBackgroundIdent(modelKey(), std::nullopt);
            }
        }
    }
    // Runs even when there was no record or sale to close, as long as there is a profile.
    if (profile != nullptr && _s.saveUser) _s.saveUser();
}

} // namespace wsp
