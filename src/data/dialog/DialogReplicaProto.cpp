/*
 * Maps a replica's configuration to its members and finds the character standing at a given side.
 * The lookup relies on the states' own positions, not on their order in the list, which only
 * decides between two states at the same side.
 */
#include "data/dialog/DialogReplicaProto.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& DialogReplicaProto::fields() {
    using F = SerializableFields;
    using M = DialogReplicaProto;
    // The strings are the keys used in the data, so renaming a member is harmless but changing a
    // string breaks existing configuration.
    static const SerializableFields table{F::field("ident", &M::_ident),
                                          F::readOnlyField("characters", &M::_characters),
                                          F::field("hideTextField", &M::_hideTextField),
                                          F::field("additionalImage", &M::_additionalImage),
                                          F::readOnlyField("additionalImagePos", &M::_additionalImagePos),
                                          F::field("additionalImageAnchor", &M::_additionalImageAnchor),
                                          F::field("questNotificationIdent", &M::_questNotificationIdent),
                                          F::field("questNotificationPosition", &M::_questNotificationPosition),
                                          F::field("letterId", &M::_letterId),
                                          F::field("letterBg", &M::_letterBg),
                                          F::field("letterAvatar", &M::_letterAvatar)};
    return table;
}

std::shared_ptr<DialogCharacterStateProto> DialogReplicaProto::getCharacterAtPosition(std::string_view position) const {
    for (const auto& character : _characters) {
        // A state whose position was never set still holds "left", so it is found under that side.
        if (character && character->m_position() == position) return character;
    }
    return nullptr;
}

} // namespace wsp
