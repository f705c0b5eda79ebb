/*
 * Answers price questions straight from the loaded configuration, with no choice made per player.
 * Moves prices come from the balance model and booster packs from the game model, both reached
 * through the root model at each call, so nothing is cached here.
 */
#include "app/placeholders/PlaceholderSegmentationController.h"

#include "core/Logger.h"
#include "core/SystemData.h"
#include "data/BalancePrototype.h"
#include "data/BoosterPackPrototype.h"
#include "data/BoosterPrototype.h"
#include "data/GameData.h"
#include "data/TurnsPurchasePrices.h"
#include "data/TurnsPurchasePrototype.h"

namespace wsp {

// Keys are compared exactly, including case. Being static, it needs no controller and logs under
// LOG_NAME.
std::shared_ptr<const TurnsPurchasePrices> PlaceholderSegmentationController::pricesNamed(
    const TurnsPurchasePrototype& prototype, std::string_view returnKey) {
    if (returnKey == "basePrice") return prototype.getBasePrice();
    if (returnKey == "midPrice") return prototype.getMidPrice();
    if (returnKey == "highPrice") return prototype.getHighPrice();
    log(LOG_NAME, "no moves price table", returnKey, "- the base prices stand");
    return prototype.getBasePrice();
}

std::shared_ptr<const TurnsPurchasePrices> PlaceholderSegmentationController::getTurnsPurchasePrices() {
    SystemData* root = systemData();
    const auto* balance = root != nullptr ? dynamic_cast<const BalancePrototype*>(&root->balance()) : nullptr;
    // Callers must expect null when the balance or its moves prototype is missing.
    if (balance == nullptr || !balance->getTurnsPurchasePrototype()) return nullptr;
    return pricesNamed(*balance->getTurnsPurchasePrototype(), "basePrice");
}

std::vector<std::shared_ptr<BoosterPackPrototype>> PlaceholderSegmentationController::getBoostersPurchasePrice(
    const std::string& boosterId) {
    SystemData* root = systemData();
    const auto* game = root != nullptr ? dynamic_cast<const GameData*>(&root->game()) : nullptr;
    // An empty list stands both for missing game data and for an unknown booster; only the latter
    // is logged.
    if (game == nullptr) return {};
    const std::shared_ptr<BoosterPrototype> booster = game->getBoosterPrototypesCollection().getBoosterByIdent(boosterId);
    if (!booster) {
        log(*this, "no booster", boosterId, "in the configuration");
        return {};
    }
    return booster->getPurchasePacks();
}

} // namespace wsp
