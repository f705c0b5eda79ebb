/*
 * Builds one reward list per event stage for the segment's return key and looks lists up by event
 * ident and stage index. init fills the table that getNeedRewards reads.
 */
#include "services/segmentation/EventStageRewardsResultData.h"

#include "data/RewardPrototype.h"
#include "services/segmentation/SegmentationContext.h"

namespace wsp {

void EventStageRewardsResultData::init(SegmentationContext& context) {
    events.clear();
    const std::string key = target.isString() ? target.asString() : std::string();
    for (const Value& event : context.events()["events"].asArray()) {
        std::vector<Rewards> stages;
        for (const Value& stage : event["stages"].asArray()) {
            Rewards rewards;
            const Value& list = stage[key];
            if (list.isArray()) {
                // Set only when a stage really holds a list under the key; otherwise the name
                // already in the context stays.
                context.eventNameForCheatCV = target;
                for (const Value& record : list.asArray()) {
                    auto reward = std::make_shared<RewardPrototype>();
                    reward->readExternal(record);
                    rewards.push_back(std::move(reward));
                }
            }
            // Pushed even when empty, so that a list's position equals its stage index.
            stages.push_back(std::move(rewards));
        }
        events[event["ident"].asString()] = std::move(stages);
    }
}

const EventStageRewardsResultData::Rewards& EventStageRewardsResultData::getNeedRewards(const std::string& eventId,
                                                                                         std::int32_t displayingStage) const {
    static const Rewards none;
    const auto found = events.find(eventId);
    // Stages count from zero: with three stages, 0 to 2 find a list, while 3 and -1 get the empty
    // one.
    if (found == events.end() || displayingStage < 0) return none;
    const auto index = static_cast<std::size_t>(displayingStage);
    return index < found->second.size() ? found->second[index] : none;
}

} // namespace wsp
