/*
 * Describes one wheel sector to the serialization layer and turns its reward idents into
 * prototypes. The idents are the lasting data; the prototype list is derived from them and can be
 * rebuilt at any time. Until resolveRewards() has run, rewardPrototypes() is empty.
 */
#include "data/WheelOfFortuneRewardProto.h"

#include "core/model/SerializableFields.h"
#include "data/RewardPrototypeCollection.h"

namespace wsp {

const SerializableFields& WheelOfFortuneRewardProto::fields() {
    using F = SerializableFields;
    // The resolved prototypes have no entry here, which keeps them out of the serialized fields.
    static const SerializableFields table{F::field("id", &WheelOfFortuneRewardProto::_id),
                                          F::field("weight", &WheelOfFortuneRewardProto::_weight),
                                          F::field("weightForRichSpin", &WheelOfFortuneRewardProto::_weightForRichSpin),
                                          F::field("image", &WheelOfFortuneRewardProto::_image),
                                          F::field("isJackpot", &WheelOfFortuneRewardProto::_isJackpot),
                                          F::readOnlyField("reward_ids", &WheelOfFortuneRewardProto::_rewardIds)};
    return table;
}

void WheelOfFortuneRewardProto::resolveRewards(const RewardPrototypeCollection& rewards) {
    // Without this, a second call would append the same prototypes again and double the sector's
    // rewards.
    clear();
    for (const std::string& ident : _rewardIds) {
        // Skipping shifts later positions: idents a, b, c with b unknown resolve to the prototypes
        // of a and c, so the two lists must not be paired by index. An ident listed twice is
        // appended twice.
        if (auto reward = rewards.getByIdent(ident)) _rewardPrototypes.push_back(std::move(reward));
    }
}

// Idents a and b with weight 5 give "[WheelOfFortuneRewardProto reward_ids=a,b, weight=5]". It
// prints the configured idents, whether or not they were resolved.
std::string WheelOfFortuneRewardProto::toString() const {
    std::string ids;
    for (const std::string& ident : _rewardIds) {
        if (!ids.empty()) ids += ',';
        ids += ident;
    }
    return "[WheelOfFortuneRewardProto reward_ids=" + ids + ", weight=" + std::to_string(_weight) + "]";
}

} // namespace wsp
