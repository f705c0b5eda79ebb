/*
 * Finds the picture of a dialog character by emotion name, scanning the emotions in order.
 */
#include "data/dialog/DialogCharacterProto.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& DialogCharacterProto::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("ident", &DialogCharacterProto::_ident),
                                          F::readOnlyField("emotions", &DialogCharacterProto::_emotions)};
    return table;
}

std::shared_ptr<DialogEmotionProto> DialogCharacterProto::getEmotionByIdent(std::string_view name) const {
    for (const auto& emotion : _emotions) {
        // An emotion without a name never matches, not even an empty string, since an empty
        // optional equals no value.
        if (emotion && emotion->name() == name) return emotion;
    }
    return nullptr;
}

} // namespace wsp
