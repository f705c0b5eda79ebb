#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/SerializableData.h"

namespace wsp {

// One trigger of a tutorial step: its flags (kind and type) and the kind's argument.
class TutorialTriggerData : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::TutorialTriggerData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t flags() const { return _flags; }
    const std::optional<std::string>& value() const { return _value; }
    // The type field of the flags: 1 starts the step, anything else ends it.
    std::uint32_t type() const;
    // The kind field of the flags.
    std::uint32_t kind() const;

private:
    std::uint32_t _flags = 0;
    std::optional<std::string> _value;
};

} // namespace wsp
