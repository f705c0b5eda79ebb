/*
 * Names the two saved fields of a level record, its ident and its attempts count, in one table
 * built on first use.
 */
#include "data/UserLevelData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& UserLevelData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("ident", &UserLevelData::_ident),
                                          F::countField("attempts", &UserLevelData::_attempts)};
    return table;
}

} // namespace wsp
