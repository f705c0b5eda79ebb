/*
 * Declares the serializable list of characters, whose entries are shared pointers, so a character
 * found here can be held beyond the collection's life. Lookup walks the list in its stored order.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "map/CharacterProto.h"

namespace wsp {

// The characters file: the organizer's characters in display order.
class CharactersProtoCollection : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::CharactersProtoCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::vector<std::shared_ptr<CharacterProto>>& m_charactersList() const { return _charactersList; }
    // Gives null when no entry has the ident, so check the result before use.
    std::shared_ptr<CharacterProto> getByIdent(std::string_view ident) const;

private:
    std::vector<std::shared_ptr<CharacterProto>> _charactersList;
};

} // namespace wsp
