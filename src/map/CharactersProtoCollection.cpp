/*
 * Exposes the character list to serialization and looks characters up by ident.
 */
#include "map/CharactersProtoCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& CharactersProtoCollection::fields() {
    static const SerializableFields table{
        SerializableFields::readOnlyField("charactersList", &CharactersProtoCollection::_charactersList)};
    return table;
}

std::shared_ptr<CharacterProto> CharactersProtoCollection::getByIdent(std::string_view ident) const {
    for (const auto& character : _charactersList) {
        // Null entries are skipped. An entry without an ident matches nothing, not even an empty
        // string, and among duplicates the first in the list wins.
        if (character && character->m_ident() == ident) return character;
    }
    return nullptr;
}

} // namespace wsp
