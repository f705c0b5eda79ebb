/*
 * Serves the configured levels by position or by ident, both over the one vector that the field
 * table exposes as "levelPrototypes".
 */
#include "data/LevelPrototypeCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& LevelPrototypeCollection::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("levelPrototypes", &LevelPrototypeCollection::_levelPrototypes)};
    return table;
}

std::shared_ptr<IBaseData> LevelPrototypeCollection::at(std::uint32_t index) const {
    // With two levels held, index 2 gives null instead of reading past the end.
    if (index >= _levelPrototypes.size()) return nullptr;
    return _levelPrototypes[index];
}

std::shared_ptr<LevelPrototype> LevelPrototypeCollection::byIdent(std::string_view ident) const {
    for (const auto& level : _levelPrototypes) {
        // Null entries are skipped, though length() counts them.
        if (level && level->getIdent() == ident) return level;
    }
    return nullptr;
}

} // namespace wsp
