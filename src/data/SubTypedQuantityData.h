#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/TypedQuantityData.h"

namespace wsp {

// A typed quantity with a sub-type: a price ("money" with a money type), a booster (its ident).
class SubTypedQuantityData : public TypedQuantityData {
public:
    SubTypedQuantityData() = default;

    std::string_view fullClassName() const override { return "wsp::SubTypedQuantityData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getSubtype() const { return _subtype; }
    void m_subtype(ModelAccessLevel::Key, std::optional<std::string> value) { _subtype = std::move(value); }

    std::string toString() const override;

protected:
    std::optional<std::string> _subtype;
};

} // namespace wsp
