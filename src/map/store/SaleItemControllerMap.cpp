/*
 * Chooses a sale's background picture before the base set-up runs, and holds back a sale's start
 * inside an event map. The choice rests on the sale's picture list, its saved record and the
 * player's chapter.
 */
#include "map/store/SaleItemControllerMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/UserSaleData.h"
#include "data/sales/SalePrototype.h"
#include "map/MapModuleUserData.h"
#include "store/sales/SaleController.h"

namespace wsp {

SaleItemControllerMap::SaleItemControllerMap(IBaseController* parent) : SaleItemController(parent) {}

MapModuleUserData* SaleItemControllerMap::mapUser() const { return dynamic_cast<MapModuleUserData*>(user()); }

void SaleItemControllerMap::init() {
    SalePrototype* sale = proto().get();
    if (sale != nullptr && saleController() != nullptr) {
        const std::vector<std::string>& idents = sale->getBackgroundIndets();
        if (idents.size() > 1) {
            const auto kind = record();
            if (kind && kind->getBackgroundIdent()) {
                // A saved picture name is used as it stands, with no ending added.
                sale->setImage(modelKey(), kind->getBackgroundIdent());
            } else {
                const MapModuleUserData* map = mapUser();
                const int chapter = map != nullptr ? map->getNumberCurrentChapter() : 0;
                // Chapter 4 with 3 pictures gives min(3, 2) = 2, and a draw of 0.3 then gives
                // floor(0.6 + 0.5) = 1, the second picture. Chapter 0 or 1 gives the first.
                const int bound = std::max(0, std::min(chapter - 1, static_cast<int>(idents.size()) - 1));
                // Rounded half up: floor(x + 0.5).
                const auto position = static_cast<std::size_t>(std::floor(saleController()->random() * bound + 0.5));
                // Three reward ids give the ending "_2".
                const std::string ending = std::to_string(static_cast<int>(sale->getRewardIds().size()) - 1);
                sale->setImage(modelKey(), idents[std::min(position, idents.size() - 1)] + "_" + ending);
            }
        } else if (idents.size() == 1) {
            sale->setImage(modelKey(), idents.front());
        }
    }
    SaleItemController::init();
}

bool SaleItemControllerMap::readyToStart() {
    // Without map user data the base class alone decides.
    if (const MapModuleUserData* map = mapUser(); map != nullptr && map->enteredMapEvent) return false;
    return SaleItemController::readyToStart();
}

} // namespace wsp
