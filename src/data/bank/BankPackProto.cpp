/*
 * Reads a bank pack's configuration and resolves its reward idents into shared prototypes. Reading
 * fills only the idents; init() must then run with system data whose game is a GameData before the
 * configured rewards appear. Rewards can also be added directly, and these share one list with the
 * resolved ones.
 */
#include "data/bank/BankPackProto.h"

#include <cmath>

#include "core/Logger.h"
#include "core/SystemData.h"
#include "core/model/SerializableFields.h"
#include "data/GameData.h"
#include "data/RewardPrototype.h"
#include "data/RewardPrototypeCollection.h"

namespace wsp {

const SerializableFields& BankPackProto::fields() {
    using F = SerializableFields;
    using B = BankPackProto;
    // The resolved rewards are not listed, so only their idents take part in serialization.
    static const SerializableFields table{
        F::field("id", &B::_id),
        F::field("uniqueIdent", &B::_uniqueIdent),
        F::field("orderInMiniBank", &B::_orderInMiniBank),
        F::field("title", &B::_title),
        F::field("isNovice", &B::_isNovice),
        F::field("isHit", &B::_isHit),
        F::field("price", &B::_price),
        F::field("imageName", &B::_imageName),
        F::readOnlyField("rewardProtoIdents", &B::_rewardProtoIdents)};
    return table;
}

std::optional<double> BankPackProto::getPrice() const {
    // NaN never compares equal, even to itself, so isnan is needed here. A configured price of 0
    // is still returned as a price.
    if (std::isnan(_price)) return std::nullopt;
    return _price;
}

void BankPackProto::init(const SystemData* systemData) {
    // Returning before the clear keeps rewards that addRewardPrototype() gave to a pack without
    // idents. A pack with idents loses such additions when init() runs.
    if (_rewardProtoIdents.empty()) return;
    _rewards.clear();
    // The pointer is null when there is no system data or when the game is of another type. The
    // loop still runs then, so each ident is logged and the pack ends up with no rewards.
    const auto* game = systemData != nullptr ? dynamic_cast<const GameData*>(&systemData->game()) : nullptr;
    for (const std::string& ident : _rewardProtoIdents) {
        std::shared_ptr<RewardPrototype> reward =
            game != nullptr ? game->getRewardPrototypesCollection().getByIdent(ident) : nullptr;
        if (reward) {
            _rewards.push_back(std::move(reward));
        } else {
            log(*this, "WARNING ::: Not found bank reward '" + ident + "'!");
        }
    }
}

// Appends without looking for duplicates; null is ignored, so the list holds no empty entries.
void BankPackProto::addRewardPrototype(std::shared_ptr<RewardPrototype> reward) {
    if (reward) _rewards.push_back(std::move(reward));
}

std::string BankPackProto::toString() const {
    return "[BankPackProto id:" + getId() + ", hit:" + (_isHit ? "true" : "false") +
           ", novice:" + (_isNovice ? "true" : "false") + "]";
}

} // namespace wsp
