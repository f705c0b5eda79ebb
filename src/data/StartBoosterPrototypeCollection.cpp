/*
 * Finds start boosters by position, by their own ident or by the level that grants them. The
 * searches run over one vector in stored order and give null when nothing fits.
 */
#include "data/StartBoosterPrototypeCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& StartBoosterPrototypeCollection::fields() {
    static const SerializableFields table{SerializableFields::readOnlyField(
        "startBoosterPrototypes", &StartBoosterPrototypeCollection::_startBoosterPrototypes)};
    return table;
}

std::shared_ptr<IBaseData> StartBoosterPrototypeCollection::at(std::uint32_t index) const {
    if (index >= _startBoosterPrototypes.size()) return nullptr;
    return _startBoosterPrototypes[index];
}

std::shared_ptr<StartBoosterPrototype> StartBoosterPrototypeCollection::getBoosterByIdent(std::string_view ident) const {
    for (const auto& booster : _startBoosterPrototypes) {
        // An absent ident never equals the text, so such a booster is not found here.
        if (booster && booster->getIdent() == ident) return booster;
    }
    return nullptr;
}

std::shared_ptr<StartBoosterPrototype> StartBoosterPrototypeCollection::getRewardingOnLevel(
    std::string_view levelIdent) const {
    for (const auto& booster : _startBoosterPrototypes) {
        // If two boosters name the same level, only the earlier one is returned; a booster without
        // a level is passed over.
        if (booster && booster->getRewardAfterLevelIdent() == levelIdent) return booster;
    }
    return nullptr;
}

} // namespace wsp
