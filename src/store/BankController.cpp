/*
 * Resolves a bank unique ident to one shared product. The first lookup searches the segment's
 * packs and stores the result in a cache held by BankData, not by this controller; later lookups
 * return that same object. Prices also come from BankData and are copied in when a product is made
 * from a found pack or when updatePrice is called. While the status is STATUS_EMPTY, a lookup
 * yields null unless ignoreStatus is set.
 */
#include "store/BankController.h"

#include "core/ISegmentationController.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "data/bank/BankData.h"
#include "data/bank/BankPackProto.h"

namespace wsp {

BankData* BankController::bankData() {
    SystemData* data = systemData();
    return data != nullptr ? dynamic_cast<BankData*>(&data->bankData()) : nullptr;
}

std::shared_ptr<IBankProductData> BankController::getProductByUniqueIdent(const std::string& uniqueIdent, bool ignoreStatus) {
    if (_bankProductsStatus == STATUS_EMPTY && !ignoreStatus) return nullptr;
    BankData* bank = bankData();
    if (bank == nullptr) return nullptr;
    auto& cache = bank->productsByUniqueIdent();
    // A cached product comes back as it is, without a new price copy.
    if (auto it = cache.find(uniqueIdent); it != cache.end()) return it->second;

    auto product = std::make_shared<BankProductData>();
    std::shared_ptr<BankPackProto> pack;
    ISystemController* system = systemController();
    ISegmentationController* segments = system != nullptr ? system->segmentationController() : nullptr;
    if (segments != nullptr) {
        for (const auto& candidate : segments->getBankPack()) {
            if (candidate && candidate->getUniqueIdent() == uniqueIdent) {
                pack = candidate;
                break;
            }
        }
    }
    const bool found = pack != nullptr;
    // An ident that no pack carries still gets a product, with a blank proto that is given the
    // ident below, so bankProto() can be dereferenced. It is cached like a found one.
    product->setBankProto(modelKey(), found ? pack : std::make_shared<BankPackProto>());
    if (found) updatePrice(*product);
    if (product->bankProto()->getUniqueIdent().empty()) product->bankProto()->setUniqueIdent(modelKey(), uniqueIdent);
    cache.emplace(uniqueIdent, product);
    return product;
}

void BankController::loadExternalProducts(std::function<void()>) { _bankProductsStatus = STATUS_STORE; }

void BankController::updatePrice(IBankProductData& product) { updatePrice(product, systemData()); }

void BankController::updatePrice(IBankProductData& product, SystemData* systemData) {
    auto* bank = systemData != nullptr ? dynamic_cast<BankData*>(&systemData->bankData()) : nullptr;
    if (bank == nullptr || !product.bankProto()) return;
    // Prices are keyed by the pack's id, not by the unique ident used for the cache.
    const std::shared_ptr<BankPrice> price = bank->getBankPriceByIdent(product.bankProto()->getId());
    if (!price || !price->price()) return;
    product.setCurrencyAndPrice(modelKey(), price->currency(), *price->price());
}

} // namespace wsp
