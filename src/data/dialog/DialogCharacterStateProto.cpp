/*
 * Maps the configuration keys of a character's place in a replica to its members, in one table
 * built on first use and shared by all instances.
 */
#include "data/dialog/DialogCharacterStateProto.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& DialogCharacterStateProto::fields() {
    using F = SerializableFields;
    using M = DialogCharacterStateProto;
    static const SerializableFields table{F::field("character", &M::_character), F::field("emotion", &M::_emotion),
                                          F::field("position", &M::_position), F::field("mirrored", &M::_mirrored)};
    return table;
}

} // namespace wsp
