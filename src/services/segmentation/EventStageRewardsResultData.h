#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/segmentation/IResultData.h"

namespace wsp {

class RewardPrototype;

// The "eventStageRewards" category's result: for every event of the events file, one reward list
// per stage, in stage order, read from the list each stage holds under the return key
// ("rewardsLow", ...). A stage without that list, or an event without "stages", gets empty lists.
class EventStageRewardsResultData : public IResultData {
public:
    using Rewards = std::vector<std::shared_ptr<RewardPrototype>>;

    void init(SegmentationContext& context) override;
    // Empty for an event the file lacks or a stage beyond its list, so the event's own rewards
    // apply there.
    const Rewards& getNeedRewards(const std::string& eventId, std::int32_t displayingStage) const;

    std::map<std::string, std::vector<Rewards>, std::less<>> events;
};

} // namespace wsp
