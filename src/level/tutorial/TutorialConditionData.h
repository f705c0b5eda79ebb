#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/SerializableData.h"

namespace wsp {

// One condition of a tutorial step: a count of the player's (a booster's, or the completed main
// levels) compared with "value" by "relationValue".
class TutorialConditionData : public SerializableData {
public:
    static constexpr std::uint32_t BOOSTER_TYPE = 0;
    static constexpr std::uint32_t PASSED_LEVEL_TYPE = 1;

    std::string_view fullClassName() const override { return "wsp::TutorialConditionData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // Text read as a whole number, cut toward zero; none or no number counts as 0.
    static std::int64_t wholeNumber(const std::optional<std::string>& text);

    std::uint32_t type() const { return _type; }
    const std::optional<std::string>& value() const { return _value; }
    const std::optional<std::string>& data() const { return _data; }
    const std::optional<std::string>& relationValue() const { return _relationValue; }

private:
    std::uint32_t _type = 0;
    std::optional<std::string> _value;
    std::optional<std::string> _data;
    std::optional<std::string> _relationValue;
};

} // namespace wsp
