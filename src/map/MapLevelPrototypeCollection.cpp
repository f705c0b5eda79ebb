/*
 * Serves level lookups over two lists. Access by index sees the main list only, while byIdent and
 * getNextIdent both go through find, which also searches the additional levels.
 */
#include "map/MapLevelPrototypeCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& MapLevelPrototypeCollection::fields() {
    using F = SerializableFields;
    using M = MapLevelPrototypeCollection;
    static const SerializableFields table{F::readOnlyField("levelPrototypes", &M::_levelPrototypes),
                                          F::readOnlyField("additionalLevelPrototypes", &M::_additionalLevelPrototypes)};
    return table;
}

std::shared_ptr<IBaseData> MapLevelPrototypeCollection::at(std::uint32_t index) const {
    return index < _levelPrototypes.size() ? _levelPrototypes[index] : nullptr;
}

// The main list comes first, so its level wins when both lists hold the same ident.
std::shared_ptr<MapLevelPrototype> MapLevelPrototypeCollection::find(std::string_view ident) const {
    for (const auto* list : {&_levelPrototypes, &_additionalLevelPrototypes}) {
        for (const auto& level : *list) {
            if (level && level->getIdent() == ident) return level;
        }
    }
    return nullptr;
}

std::shared_ptr<LevelPrototype> MapLevelPrototypeCollection::byIdent(std::string_view ident) const {
    return find(ident);
}

std::optional<std::string> MapLevelPrototypeCollection::getNextIdent(std::string_view ident) const {
    const auto level = find(ident);
    // An unknown ident, an absent next and an empty next all end here, so a caller gets a
    // non-empty ident or none.
    if (!level || !level->m_next() || level->m_next()->empty()) return std::nullopt;
    return level->m_next();
}

} // namespace wsp
