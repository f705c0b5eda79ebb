/*
 * Answers the sale windows' questions about a sale's products: which are already taken, what they
 * cost, and which resources are still to load. The functions keep no state of their own; what they
 * change lives in the bank product, loader or component manager passed in. Three of them walk the
 * same names: one lists the paths to load, one checks that everything arrived, one gives it back.
 * A window should pass them the same `animations` value, or bundles loaded for a sale stay in the
 * loader after it.
 */
#include "store/sales/windows/SaleWindowProducts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "data/RewardPrototype.h"
#include "data/bank/BankPackProto.h"
#include "data/reward/TakeRewardComponentController.h"
#include "data/sales/SaleProductPrototype.h"
#include "data/sales/SalePrototype.h"

namespace wsp::saleWindow {

bool listed(const std::vector<std::string>& idents, const std::string& ident) {
    return std::find(idents.begin(), idents.end(), ident) != idents.end();
}

// Null products are passed over, so a sale without products counts as fully taken. A product
// without an ident is looked up as the empty string.
bool allListed(const SalePrototype& sale, const std::vector<std::string>& idents) {
    for (const auto& product : sale.saleProductPrototype()) {
        if (product && !listed(idents, product->getIdent().value_or(""))) return false;
    }
    return true;
}

std::string priceText(const IBankProductData& product) {
    const std::optional<double> price = product.price();
    const std::optional<std::string>& currency = product.currency();
    if (!price || !currency || !std::isfinite(*price)) return {};
    // `std::to_string` writes six decimals: 2.99 becomes "2.990000" and is cut to "2.99"; 3
    // becomes "3.000000", then "3.", then "3".
    std::string number = std::to_string(*price);
    // Zeros may go only behind a decimal point; without this check "100" would shrink to "1".
    if (number.find('.') != std::string::npos) {
        while (!number.empty() && number.back() == '0') number.pop_back();
        if (!number.empty() && number.back() == '.') number.pop_back();
    }
    return number + " " + *currency;
}

std::shared_ptr<IBankProductData> pricedProduct(IBankController& bank, const SaleProductPrototype& product, ModelAccessLevel::Key key) {
    std::shared_ptr<IBankProductData> bankProduct = bank.getProductByUniqueIdent(product.getIdent().value_or(""));
    if (!bankProduct) return nullptr;
    // A zero counts as not filled in, so a quantity the bank product already has is kept.
    if (bankProduct->quantity() == 0) bankProduct->setQuantity(key, product.getCashValue());
    if (bankProduct->statisticQuantity().value_or(0) == 0) bankProduct->setStatisticQuantity(key, product.getPrice());
    // The sale's goods ident stands in as the id only while the prototype's own is empty.
    if (bankProduct->bankProto() && bankProduct->bankProto()->getId().empty()) {
        bankProduct->bankProto()->setId(key, product.getGoodsIdent().value_or(""));
    }
    bank.updatePrice(*bankProduct);
    return bankProduct;
}

std::vector<std::string> missingProductResources(const SalePrototype& sale, const IAssetLoader& loader, const std::string& share,
                                                 bool animations) {
    std::vector<std::string> paths;
    auto layout = [&](const std::optional<std::string>& name) {
        // The loader knows a layout by its bare name, while the returned path adds folder and
        // extension. Products that share an absent layout each add its path.
        if (name && !name->empty() && loader.getObject(*name) == nullptr) paths.push_back(share + "layouts/" + *name + ".json");
    };
    for (const auto& product : sale.saleProductPrototype()) {
        if (!product) continue;
        layout(product->getControlIdent());
        layout(product->getRewardControlIdent());
    }
    for (const std::string& atlas : sale.getAtlasesName()) {
        // An atlas is looked up as a whole, so its image and its description are requested
        // together.
        if (loader.getTextureAtlas(atlas)) continue;
        paths.push_back(share + "gui/" + atlas + ".atf");
        paths.push_back(share + "gui/" + atlas + ".xml");
    }
    if (!animations) return paths;
    for (const std::string& library : sale.getAnimationAtlasesName()) {
        // The bundle's texture alone decides here; its "_config" comes along with it.
        if (loader.getTexture(library)) continue;
        paths.push_back(share + "gui/" + library + ".atf");
        paths.push_back(share + "gui/" + library + "_config");
    }
    return paths;
}

// Makes the same lookups as `missingProductResources`: if the two disagreed, a window could wait
// with nothing left to load.
bool productResourcesPresent(const SalePrototype& sale, const IAssetLoader& loader, bool animations) {
    for (const std::string& atlas : sale.getAtlasesName()) {
        if (!loader.getTextureAtlas(atlas)) return false;
    }
    if (animations) {
        for (const std::string& library : sale.getAnimationAtlasesName()) {
            if (!loader.getTexture(library)) return false;
        }
    }
    auto present = [&loader](const std::optional<std::string>& name) {
        // A product without a layout name needs nothing, so it must not hold the window back.
        return !name || name->empty() || loader.getObject(*name) != nullptr;
    };
    for (const auto& product : sale.saleProductPrototype()) {
        if (product && (!present(product->getControlIdent()) || !present(product->getRewardControlIdent()))) return false;
    }
    return true;
}

void unloadProductResources(const SalePrototype& sale, IAssetLoader& loader, bool animations) {
    for (const std::string& atlas : sale.getAtlasesName()) loader.removeTexture(atlas, true);
    if (animations) {
        for (const std::string& library : sale.getAnimationAtlasesName()) {
            loader.removeTexture(library, true);
            // The configuration is a separate object under its own key, so removing the texture
            // does not cover it.
            loader.removeObject(library + "_config");
        }
    }
    for (const auto& product : sale.saleProductPrototype()) {
        if (!product) continue;
        if (const auto& name = product->getControlIdent()) loader.removeObject(*name);
        if (const auto& name = product->getRewardControlIdent()) loader.removeObject(*name);
    }
}

void showRewards(ComponentManager* manager, const std::vector<std::shared_ptr<RewardPrototype>>& rewards, const std::string& saveMode,
                 Value callback) {
    if (manager == nullptr) return;
    Value::Array list;
    for (const auto& reward : rewards) {
        // Null rewards are left out; an empty list still opens the window.
        if (!reward) continue;
        Value entry = Value::object();
        list.push_back(reward->writeExternal(entry));
    }
    Value params = Value::object({{"rewards", Value(std::move(list))}, {"saveProcessType", saveMode}});
    if (callback.isCallable()) params.set("callback", std::move(callback));
    manager->show(TakeRewardComponentController::COMPONENT_NAME, std::move(params));
}

} // namespace wsp::saleWindow
