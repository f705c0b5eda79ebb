/*
 * Looks up named rewards by position or ident. Both ways return the stored shared pointer, not a
 * copy, so a change made through it is seen by every holder.
 */
#include "data/RewardPrototypeCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& RewardPrototypeCollection::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("rewardPrototypes", &RewardPrototypeCollection::_rewardPrototypes)};
    return table;
}

std::shared_ptr<IBaseData> RewardPrototypeCollection::at(std::uint32_t index) const {
    if (index >= _rewardPrototypes.size()) return nullptr;
    return _rewardPrototypes[index];
}

std::shared_ptr<RewardPrototype> RewardPrototypeCollection::getByIdent(std::string_view ident) const {
    for (const auto& prototype : _rewardPrototypes) {
        // A reward whose ident is absent equals no text, so even an empty search passes it over.
        if (prototype && prototype->getIdent() == ident) return prototype;
    }
    return nullptr;
}

} // namespace wsp
