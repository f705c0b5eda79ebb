/*
 * Reads the booster list and answers lookups by position, ident or unlock level. The lookups scan
 * the list in order, skip null entries and return a null pointer when nothing fits.
 */
#include "data/BoosterPrototypeCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& BoosterPrototypeCollection::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("boosterPrototypes", &BoosterPrototypeCollection::_boosterPrototypes)};
    return table;
}

void BoosterPrototypeCollection::readExternal(const Value& source) {
    // Must come before the base read, which would otherwise start from the entries of the last
    // one.
    _boosterPrototypes.clear();
    SerializableData::readExternal(source);
}

std::shared_ptr<IBaseData> BoosterPrototypeCollection::at(std::uint32_t index) const {
    // The index is unsigned, so this one test also catches a negative number converted by the
    // caller.
    if (index >= _boosterPrototypes.size()) return nullptr;
    return _boosterPrototypes[index];
}

std::shared_ptr<BoosterPrototype> BoosterPrototypeCollection::getBoosterByIdent(std::string_view ident) const {
    for (const auto& booster : _boosterPrototypes) {
        if (booster && booster->getIdent() == ident) return booster;
    }
    return nullptr;
}

std::shared_ptr<BoosterPrototype> BoosterPrototypeCollection::getRewardingOnLevel(std::string_view levelIdent) const {
    for (const auto& booster : _boosterPrototypes) {
        // An unset optional equals no string, so a booster without an unlock level is passed over,
        // even for an empty levelIdent.
        if (booster && booster->getRewardAfterLevelIdent() == levelIdent) return booster;
    }
    return nullptr;
}

} // namespace wsp
