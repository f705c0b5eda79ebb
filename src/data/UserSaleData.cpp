/*
 * Connects the sale record to the serialization layer: the constructor registers the field names
 * on each instance, and fields() binds the same names to the members.
 */
#include "data/UserSaleData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

UserSaleData::UserSaleData() {
    // These names are spelled again in fields(), so a renamed or added field has to be changed in
    // both lists.
    for (const char* name : {"saleType", "saleIdent", "backgroundIdent", "startSaleTime", "finishCoolDownTime"}) {
        addSerializableName(modelKey(), name);
    }
}

const SerializableFields& UserSaleData::fields() {
    using F = SerializableFields;
    // The three texts use the plain field kind, and the two moments use timeField.
    static const SerializableFields table{F::field("saleType", &UserSaleData::_saleType),
                                          F::field("saleIdent", &UserSaleData::_saleIdent),
                                          F::field("backgroundIdent", &UserSaleData::_backgroundIdent),
                                          F::timeField("startSaleTime", &UserSaleData::_startSaleTime),
                                          F::timeField("finishCoolDownTime", &UserSaleData::_finishCoolDownTime)};
    return table;
}

} // namespace wsp
