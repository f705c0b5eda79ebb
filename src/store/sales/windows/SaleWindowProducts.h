#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "platform/core/Value.h"

namespace wsp {

class ComponentManager;
class IAssetLoader;
class IBankController;
class IBankProductData;
class RewardPrototype;
class SalePrototype;
class SaleProductPrototype;

// What the sale windows ask of a sale's products, their store prices, their resources and the
// take-reward window.
namespace saleWindow {

bool listed(const std::vector<std::string>& idents, const std::string& ident);
// Whether every product of the sale is among the idents the player has already taken.
bool allListed(const SalePrototype& sale, const std::vector<std::string>& idents);
// The store's price in its shortest form and its currency: "2.99 USD", "3 USD"; empty without both.
std::string priceText(const IBankProductData& product);
// The bank's product for a sale product, completed from the sale where the store left it empty
// (cash, payment value, store id) and given its store price; none when the bank has none.
std::shared_ptr<IBankProductData> pricedProduct(IBankController& bank, const SaleProductPrototype& product, ModelAccessLevel::Key key);

// The loader paths of the products' control and reward layouts and of the sale's atlases (and,
// with `animations`, its animation bundles) that the loader lacks, under the shared root `share`.
std::vector<std::string> missingProductResources(const SalePrototype& sale, const IAssetLoader& loader, const std::string& share,
                                                 bool animations);
// Whether every layout, atlas (and, with `animations`, bundle) of the sale's products is loaded.
bool productResourcesPresent(const SalePrototype& sale, const IAssetLoader& loader, bool animations);
// Lets go of the sale's atlases (and, with `animations`, its bundles) and its products' layouts.
void unloadProductResources(const SalePrototype& sale, IAssetLoader& loader, bool animations);

// Shows the take-reward window with `rewards` in `saveMode`; `callback` (when callable) runs
// once they have been shown. Nothing without a component manager.
void showRewards(ComponentManager* manager, const std::vector<std::shared_ptr<RewardPrototype>>& rewards, const std::string& saveMode,
                 Value callback);

} // namespace saleWindow

} // namespace wsp
