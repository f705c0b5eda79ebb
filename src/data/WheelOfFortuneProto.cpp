/*
 * Maps the wheel's configuration names to its members in a single table shared by all instances.
 */
#include "data/WheelOfFortuneProto.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& WheelOfFortuneProto::fields() {
    using F = SerializableFields;
    // The two plain numbers use field, while the price object and the list of sectors use
    // readOnlyField.
    static const SerializableFields table{F::field("forceOpenLevel", &WheelOfFortuneProto::_forceOpenLevel),
                                          F::field("freeSpinDelayHours", &WheelOfFortuneProto::_freeSpinDelayHours),
                                          F::readOnlyField("spinPrice", &WheelOfFortuneProto::_spinPrice),
                                          F::readOnlyField("rewardProtoIdents", &WheelOfFortuneProto::_rewardProtoIdents)};
    return table;
}

} // namespace wsp
