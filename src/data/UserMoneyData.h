#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/TypedQuantityData.h"

namespace wsp {

// One currency of the profile ("cash" or "coin"). The total holds three parts: the starting
// allowance not yet spent, the free part (money received without paying) and the paid rest,
// which is not stored. Only changes made with the free flag move the two stored parts, so a
// spend can be traced to the parts it came from.
class UserMoneyData : public TypedQuantityData {
public:
    UserMoneyData() = default;

    std::string_view fullClassName() const override { return "wsp::UserMoneyData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t getStarting() const { return _starting; }
    std::int32_t getFree() const { return _free; }

    using QuantityData::increase;
    // Changes the total and announces "moneyChange". With the free flag a gain goes to the free
    // part and a spend is paid by the starting part first, then the free part. Returns what was
    // taken from [starting, free].
    std::array<std::int32_t, 2> increase(ModelAccessLevel::Key key, std::int32_t amount, bool isFree);

private:
    std::int32_t _starting = 0;
    std::int32_t _free = 0;
};

} // namespace wsp
