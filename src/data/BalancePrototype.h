/*
 * Keeps the game's tuning values as private members and hands them out through const getters.
 * There are no setters here: the static fields() table, which serializableFields() returns for any
 * instance, is the link between these members and the serialisation base. Numbers come back by
 * value, while records and lists come back as const references to the members, so a caller that
 * must outlive this object has to copy the shared pointer or the list.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/SubTypedQuantityData.h"
#include "data/TurnsPurchasePrototype.h"
#include "data/WheelOfFortuneProto.h"
#include "data/sales/SalePrototype.h"
#include "data/sales/SaleProductPrototype.h"
#include "data/sales/SaleRewardsBoosterWeight.h"
#include "data/sales/SaleSettingsPrototype.h"
#include "platform/core/Value.h"

namespace wsp {

// The "balance" object of the main configuration: lives, level cash, the poor threshold, prices,
// the wheel and the moves purchase.
//
// The recharge time has no sensible default, so it starts as NaN and the configuration must set
// it. The sale records are shared with the sales, which fill their run-time parts.
class BalancePrototype : public SerializableData {
public:
    BalancePrototype() = default;

    std::string_view fullClassName() const override { return "wsp::BalancePrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // NaN until a value is read, and any ordered comparison with NaN is false, so a test such as
    // elapsed >= getLiveRechargeMs() would not pass. Check with std::isnan, since NaN does not
    // even equal itself.
    double getLiveRechargeMs() const { return _liveRechargeMs; }
    std::int32_t getMaxLives() const { return _maxLives; }
    std::int32_t getRewardForRegularLevel() const { return _rewardForRegularLevel; }
    std::int32_t getRewardForHardLevel() const { return _rewardForHardLevel; }
    std::int32_t getPoorCashValue() const { return _poorCashValue; }
    std::int32_t getCashForHardUpdateCount() const { return _cashForHardUpdateCount; }
    const std::shared_ptr<SubTypedQuantityData>& getMaxLivesPrice() const { return _maxLivesPrice; }
    // The list itself is const, but the pointers in it lead to non-const records, so a change made
    // through one is seen by all holders of that record.
    const std::vector<std::shared_ptr<SalePrototype>>& getSalePrototypes() const { return _salePrototypes; }
    const std::vector<std::shared_ptr<SaleSettingsPrototype>>& getSaleSettingsPrototypes() const { return _saleSettingsPrototypes; }
    const std::vector<std::shared_ptr<SaleRewardsBoosterWeight>>& getSaleRewardsBoosterWeights() const {
        return _saleRewardsBoosterWeights;
    }
    const std::vector<std::shared_ptr<SaleProductPrototype>>& getSaleProductPrototype() const { return _saleProductPrototype; }
    const std::shared_ptr<WheelOfFortuneProto>& getWheelOfFortuneProto() const { return _wheelOfFortuneProto; }
    const std::shared_ptr<TurnsPurchasePrototype>& getTurnsPurchasePrototype() const { return _turnsPurchasePrototype; }

private:
    double _liveRechargeMs = std::numeric_limits<double>::quiet_NaN();
    std::int32_t _maxLives = 0;
    std::int32_t _rewardForRegularLevel = 0;
    std::int32_t _rewardForHardLevel = 0;
    std::int32_t _poorCashValue = 0;
    std::int32_t _cashForHardUpdateCount = 0;
    // Created with the object, so the getter gives a usable record even before a read. The wheel
    // and the moves purchase below follow the same rule.
    std::shared_ptr<SubTypedQuantityData> _maxLivesPrice = std::make_shared<SubTypedQuantityData>();
    // The four sale lists start empty, so a loop over them before a read simply does nothing.
    std::vector<std::shared_ptr<SalePrototype>> _salePrototypes;
    std::vector<std::shared_ptr<SaleSettingsPrototype>> _saleSettingsPrototypes;
    std::vector<std::shared_ptr<SaleRewardsBoosterWeight>> _saleRewardsBoosterWeights;
    std::vector<std::shared_ptr<SaleProductPrototype>> _saleProductPrototype;
    std::shared_ptr<WheelOfFortuneProto> _wheelOfFortuneProto = std::make_shared<WheelOfFortuneProto>();
    std::shared_ptr<TurnsPurchasePrototype> _turnsPurchasePrototype = std::make_shared<TurnsPurchasePrototype>();
};

} // namespace wsp
