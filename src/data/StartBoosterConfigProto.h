#pragma once

#include <cstdint>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// What a start booster puts on the board: this many chips of this special type.
class StartBoosterConfigProto : public SerializableData {
public:
    StartBoosterConfigProto() = default;

    std::string_view fullClassName() const override { return "wsp::StartBoosterConfigProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t getSpecType() const { return _specType; }
    std::int32_t getValue() const { return _value; }

private:
    std::int32_t _specType = 0;
    std::int32_t _value = 0;
};

} // namespace wsp
