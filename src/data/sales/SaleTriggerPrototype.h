#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"
#include "platform/core/Value.h"

namespace wsp {

// One trigger of a sale as configured: its kind and an untyped value (a component key for the
// component triggers, a whole number for the purchase-count trigger), read by the kind.
class SaleTriggerPrototype : public SerializableData {
public:
    SaleTriggerPrototype() = default;

    std::string_view fullClassName() const override { return "wsp::SaleTriggerPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_type() const { return _type; }
    const Value& m_value() const { return _value; }

private:
    std::optional<std::string> _type;
    Value _value;
};

} // namespace wsp
