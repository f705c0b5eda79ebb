/*
 * Describes one placement's configuration keys and picks a reward from its list by position.
 */
#include "core/environment/VideoAdSettings.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& VideoAdSettings::fields() {
    using F = SerializableFields;
    using S = VideoAdSettings;
    static const SerializableFields table{F::field("typeVideo", &S::_typeVideo), F::field("coolDown", &S::_coolDown),
                                          F::field("inWork", &S::_inWork),
                                          F::field("rewardsByAttempts", &S::_rewardsByAttempts),
                                          F::readOnlyField("targeting", &S::_targeting)};
    return table;
}

// Steps count from 0: with three rewards, steps 0 to 2 give an entry and step 3 gives null.
// Wrapping round to start a new cycle is left to the caller.
std::shared_ptr<VideoAdRewardPrototype> VideoAdSettings::getAdRewardPrototypeByAttempts(std::uint32_t step) const {
    if (step >= _rewardsByAttempts.size()) return nullptr;
    return _rewardsByAttempts[step];
}

} // namespace wsp
