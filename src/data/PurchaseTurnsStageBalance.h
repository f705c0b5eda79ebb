#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/RewardPrototype.h"
#include "data/SubTypedQuantityData.h"

namespace wsp {

// One stage of a moves-purchase option: its price and the chip rewards that come with the moves.
class PurchaseTurnsStageBalance : public SerializableData {
public:
    PurchaseTurnsStageBalance() = default;

    std::string_view fullClassName() const override { return "wsp::PurchaseTurnsStageBalance"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::shared_ptr<SubTypedQuantityData>& m_price() const { return _price; }
    const std::vector<std::shared_ptr<RewardPrototype>>& m_rewards() const { return _rewards; }

private:
    std::shared_ptr<SubTypedQuantityData> _price = std::make_shared<SubTypedQuantityData>();
    std::vector<std::shared_ptr<RewardPrototype>> _rewards;
};

} // namespace wsp
