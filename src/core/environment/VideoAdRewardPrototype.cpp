/*
 * Binds the keys of one reward step to its members, through a table built on first use and shared
 * by all instances.
 */
#include "core/environment/VideoAdRewardPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& VideoAdRewardPrototype::fields() {
    using F = SerializableFields;
    using P = VideoAdRewardPrototype;
    static const SerializableFields table{F::countField("attempts", &P::_attempts), F::field("rewardType", &P::_rewardType),
                                          F::countField("value", &P::_value)};
    return table;
}

} // namespace wsp
