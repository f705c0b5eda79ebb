#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/SubTypedQuantityData.h"

namespace wsp {

// One booster kind of the profile: type "booster", the booster ident as sub-type, the count, and
// its starting and free parts as for money. A spend with the free flag answers which part paid,
// and that code goes to the analytics as the booster's type.
class UserBoosterData : public SubTypedQuantityData {
public:
    // Result codes of increase().
    static constexpr std::int32_t FROM_STARTING = 1;
    static constexpr std::int32_t FROM_FREE = 2;
    static constexpr std::int32_t FROM_PAID = 3;

    UserBoosterData() = default;

    std::string_view fullClassName() const override { return "wsp::UserBoosterData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t getStarting() const { return _starting; }
    std::int32_t getFree() const { return _free; }
    // Adds delta to the free part.
    void setFree(ModelAccessLevel::Key, std::int32_t delta);

    using QuantityData::increase;
    // Changes the count, announces "boosterChange" and returns which part paid.
    std::int32_t increase(ModelAccessLevel::Key key, std::int32_t amount, bool isFree);

    std::string toString() const override;

private:
    friend class UserBoosterCollectionData;
    std::int32_t _starting = 0;
    std::int32_t _free = 0;
};

} // namespace wsp
