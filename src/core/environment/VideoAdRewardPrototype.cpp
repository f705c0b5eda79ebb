#include "core/environment/VideoAdRewardPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& VideoAdRewardPrototype::fields() {
    using F = SerializableFields;
    using P = VideoAdRewardPrototype;
    static const SerializableFields table{F::savedField("attempts", &P::_attempts), F::field("rewardType", &P::_rewardType),
                                          F::savedField("value", &P::_value)};
    return table;
}

} // namespace wsp
