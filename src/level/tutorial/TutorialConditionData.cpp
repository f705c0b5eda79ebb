/*
 * Describes a tutorial condition's serialized fields and turns textual numbers into integers.
 */
#include "level/tutorial/TutorialConditionData.h"

#include <cmath>

#include "core/model/FieldConversion.h"
#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& TutorialConditionData::fields() {
    using F = SerializableFields;
    using C = TutorialConditionData;
    static const SerializableFields table{F::field("type", &C::_type), F::field("value", &C::_value),
                                          F::field("data", &C::_data), F::field("relationValue", &C::_relationValue)};
    return table;
}

std::int64_t TutorialConditionData::wholeNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    const double number = fieldconversion::parseNumber(*text);
    // Checked before the cast, which is undefined for NaN or huge values; below 9.0e15 doubles
    // hold whole numbers exactly. A parsed 12.9 becomes 12.
    if (!std::isfinite(number) || std::fabs(number) > 9.0e15) return 0;
    return static_cast<std::int64_t>(number);
}

} // namespace wsp
