/*
 * Finds the profile's boosters by index or ident and carries counts over from an older collection.
 * The merge writes into the shared records that the ident lookup returns, so the set and order of
 * boosters here do not change.
 */
#include "data/UserBoosterCollectionData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& UserBoosterCollectionData::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("userBoosters", &UserBoosterCollectionData::_userBoosters)};
    return table;
}

std::shared_ptr<IBaseData> UserBoosterCollectionData::at(std::uint32_t index) const {
    if (index >= _userBoosters.size()) return nullptr;
    return _userBoosters[index];
}

std::shared_ptr<UserBoosterData> UserBoosterCollectionData::getUseBoosterBySubtype(std::string_view subtype) const {
    for (const auto& booster : _userBoosters) {
        if (booster && booster->getSubtype() == subtype) return booster;
    }
    return nullptr;
}

void UserBoosterCollectionData::merge(ModelAccessLevel::Key, const UserBoosterCollectionData& old) {
    for (const auto& oldBooster : old._userBoosters) {
        // An unset ident must be skipped here, as the next line dereferences it.
        if (!oldBooster || !oldBooster->getSubtype()) continue;
        auto booster = getUseBoosterBySubtype(*oldBooster->getSubtype());
        if (!booster) continue;
        // Old numbers replace the new ones instead of adding: 5 here and 2 there gives 2. If an
        // ident repeats in the old list, its last entry wins.
        booster->_free = oldBooster->_free;
        booster->_starting = oldBooster->_starting;
        booster->_value = oldBooster->_value;
    }
}

} // namespace wsp
