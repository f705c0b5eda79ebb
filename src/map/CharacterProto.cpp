/*
 * Builds, on first use, the one table that links a character's serialized keys to its ident and
 * key quests.
 */
#include "map/CharacterProto.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& CharacterProto::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("ident", &CharacterProto::_ident),
                                          F::readOnlyField("keyQuestIdents", &CharacterProto::_keyQuestIdents)};
    return table;
}

} // namespace wsp
