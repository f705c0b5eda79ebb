#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// A dated theme, from a start day to an end day of the year. A start month later than the end
// month is a range over the turn of the year; which themes are active is decided elsewhere.
class SeasonThemePrototype : public SerializableData {
public:
    SeasonThemePrototype() = default;

    std::string_view fullClassName() const override { return "wsp::SeasonThemePrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getIdent() const { return _ident; }
    std::int32_t getStartMonth() const { return _startMonth; }
    std::int32_t getStartDay() const { return _startDay; }
    std::int32_t getEndMonth() const { return _endMonth; }
    std::int32_t getEndDay() const { return _endDay; }

private:
    std::optional<std::string> _ident;
    std::int32_t _startMonth = 0;
    std::int32_t _startDay = 0;
    std::int32_t _endMonth = 0;
    std::int32_t _endDay = 0;
};

} // namespace wsp
