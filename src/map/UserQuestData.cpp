/*
 * Sets up an issued quest's ident and state for serialization, with the names given once in the
 * field table and once in the constructor.
 */
#include "map/UserQuestData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

UserQuestData::UserQuestData(bool isFakeForVideoAd) : _isFakeForVideoAd(isFakeForVideoAd) {
    // The same text as in the table below; a renamed field has to change in both places.
    addSerializableName(modelKey(), "ident");
    addSerializableName(modelKey(), "state");
}

const SerializableFields& UserQuestData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("ident", &UserQuestData::_ident),
                                          F::field("state", &UserQuestData::_state)};
    return table;
}

} // namespace wsp
