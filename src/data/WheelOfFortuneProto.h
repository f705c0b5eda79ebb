/*
 * Holds the wheel's configuration and offers it through getters only. The class has no setters, so
 * its values are filled through the table that fields() returns. The sectors are objects with
 * their own state: each one resolves its rewards separately, and this class does not start that
 * step.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/SubTypedQuantityData.h"
#include "data/WheelOfFortuneRewardProto.h"

namespace wsp {

// The wheel of fortune: when it opens by itself, the free-spin delay, the paid spin's price and
// the sectors.
class WheelOfFortuneProto : public SerializableData {
public:
    WheelOfFortuneProto() = default;

    std::string_view fullClassName() const override { return "wsp::WheelOfFortuneProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t getForceOpenLevel() const { return _forceOpenLevel; }
    double getFreeSpinDelayHours() const { return _freeSpinDelayHours; }
    const std::shared_ptr<SubTypedQuantityData>& getSpinPrice() const { return _spinPrice; }
    // Despite the name, this returns the sector objects, not ident strings. The list is const but
    // the sectors it points to are not, so a caller can run resolveRewards() on them.
    const std::vector<std::shared_ptr<WheelOfFortuneRewardProto>>& getRewardProtoIdents() const {
        return _rewardProtoIdents;
    }

private:
    std::int32_t _forceOpenLevel = 0;
    double _freeSpinDelayHours = 0;
    // Created together with the wheel, so getSpinPrice() yields an object even before any
    // configuration is read.
    std::shared_ptr<SubTypedQuantityData> _spinPrice = std::make_shared<SubTypedQuantityData>();
    std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> _rewardProtoIdents;
};

} // namespace wsp
