/*
 * Looks up the profile's start boosters and carries counts over from an older collection. Merging
 * relies on getBoosterByIdent(), so when a type occurs twice here only the first record is
 * updated.
 */
#include "data/StartUserBoosterCollectionData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& StartUserBoosterCollectionData::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("startUserBoosters", &StartUserBoosterCollectionData::_startUserBoosters)};
    return table;
}

std::shared_ptr<IBaseData> StartUserBoosterCollectionData::at(std::uint32_t index) const {
    if (index >= _startUserBoosters.size()) return nullptr;
    return _startUserBoosters[index];
}

std::shared_ptr<StartUserBoosterData> StartUserBoosterCollectionData::getBoosterByIdent(std::string_view ident) const {
    for (const auto& booster : _startUserBoosters) {
        if (booster && booster->getType() == ident) return booster;
    }
    return nullptr;
}

bool StartUserBoosterCollectionData::checkSelectedBooster() const {
    for (const auto& booster : _startUserBoosters) {
        // One selected booster is enough; being activated alone does not count.
        if (booster && booster->isSelected()) return true;
    }
    return false;
}

void StartUserBoosterCollectionData::merge(ModelAccessLevel::Key, const StartUserBoosterCollectionData& old) {
    for (const auto& oldBooster : old._startUserBoosters) {
        // A record without a type has nothing to match on, and the next line dereferences it.
        if (!oldBooster || !oldBooster->getType()) continue;
        auto booster = getBoosterByIdent(*oldBooster->getType());
        // Types that this collection does not hold are dropped, not added.
        if (!booster) continue;
        // The old count replaces the one here: 3 here and 5 in the old collection gives 5, not 8.
        booster->_value = oldBooster->_value;
        booster->_type = oldBooster->_type;
    }
}

} // namespace wsp
