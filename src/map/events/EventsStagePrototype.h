#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/RewardPrototype.h"
#include "map/ScenarioPrototype.h"

namespace wsp {

// One stage of a timed event: the level played for it (for a ruler, the number of main levels to
// complete), its cash and rewards, and the scenario shown when it is completed.
class EventsStagePrototype : public SerializableData {
public:
    static constexpr std::int32_t DEFAULT_LEVEL_CASH_REWARD = 5;

    std::string_view fullClassName() const override { return "wsp::EventsStagePrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    bool m_checkPoint() const { return _checkPoint; }
    const std::optional<std::string>& m_levelToCompleteStage() const { return _levelToCompleteStage; }
    std::int32_t m_levelCashReward() const { return _levelCashReward; }
    const std::vector<std::shared_ptr<RewardPrototype>>& m_rewards() const { return _rewards; }
    const std::vector<std::shared_ptr<RewardPrototype>>& m_rewardsLow() const { return _rewardsLow; }
    const std::shared_ptr<ScenarioPrototype>& m_completeScenario() const { return _completeScenario; }

private:
    bool _checkPoint = false;
    std::optional<std::string> _levelToCompleteStage;
    std::int32_t _levelCashReward = DEFAULT_LEVEL_CASH_REWARD;
    std::vector<std::shared_ptr<RewardPrototype>> _rewards;
    std::vector<std::shared_ptr<RewardPrototype>> _rewardsLow;
    std::shared_ptr<ScenarioPrototype> _completeScenario = std::make_shared<ScenarioPrototype>();
};

} // namespace wsp
