#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/RewardPrototype.h"

namespace wsp {

class RewardPrototypeCollection;

// One sector of the wheel of fortune. Its rewards are named by ident in the configuration and
// resolved against the reward prototypes each time a wheel window opens; the resolved list is
// not configuration and is never read from data.
class WheelOfFortuneRewardProto : public SerializableData {
public:
    WheelOfFortuneRewardProto() = default;

    std::string_view fullClassName() const override { return "wsp::WheelOfFortuneRewardProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t getId() const { return _id; }
    std::uint32_t getWeight() const { return _weight; }
    std::uint32_t getWeightForRichSpin() const { return _weightForRichSpin; }
    const std::optional<std::string>& getImage() const { return _image; }
    bool getIsJackpot() const { return _isJackpot; }
    const std::vector<std::string>& getRewardIds() const { return _rewardIds; }
    const std::vector<std::shared_ptr<RewardPrototype>>& rewardPrototypes() const { return _rewardPrototypes; }

    void clear() { _rewardPrototypes.clear(); }
    // Empties the resolved list, then appends the prototype of every ident in order; an ident
    // that no prototype has is skipped.
    void resolveRewards(const RewardPrototypeCollection& rewards);

    std::string toString() const;

private:
    std::int32_t _id = 0;
    std::uint32_t _weight = 0;
    std::uint32_t _weightForRichSpin = 0;
    std::optional<std::string> _image;
    bool _isJackpot = false;
    std::vector<std::string> _rewardIds;
    std::vector<std::shared_ptr<RewardPrototype>> _rewardPrototypes;
};

} // namespace wsp
