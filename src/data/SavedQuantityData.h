#pragma once

#include <string_view>

#include "data/QuantityData.h"

namespace wsp {

// An amount the profile saves that cannot be below 0: the time of unlimited lives left, the sum
// the player has paid. A saved value that is no number, negative or past the longest time is
// refused like a wrong type (QuantityData itself, which prices and rewards use, keeps the plain
// conversions).
class SavedQuantityData : public QuantityData {
public:
    std::string_view fullClassName() const override { return "wsp::SavedQuantityData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();
};

} // namespace wsp
