/*
 * Carries the data of one pack, with defaults that hold before a read: size 0, discount 0 and an
 * existing price record. Values are reached through getters only, and the static field table
 * serves all instances.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/model/SerializableData.h"
#include "data/SubTypedQuantityData.h"

namespace wsp {

// One purchasable pack of boosters: how many, the discount shown, and the price.
class BoosterPackPrototype : public SerializableData {
public:
    BoosterPackPrototype() = default;

    std::string_view fullClassName() const override { return "wsp::BoosterPackPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t getSize() const { return _size; }
    double getDiscount() const { return _discount; }
    const std::shared_ptr<SubTypedQuantityData>& getPrice() const { return _price; }
    // Dereferences _price without a check, so it relies on the pointer staying non-null from
    // construction on.
    double getPriceValue() const { return _price->getValue(); }

private:
    std::int32_t _size = 0;
    double _discount = 0;
    std::shared_ptr<SubTypedQuantityData> _price = std::make_shared<SubTypedQuantityData>();
};

} // namespace wsp
