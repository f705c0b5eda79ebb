#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/QuantityData.h"

namespace wsp {

// A quantity of a kind named by its type ("money", "booster", a reward type, a start-booster
// ident). Merging adds only amounts of the same type; sub-types, where a subclass has them, are
// deliberately not compared.
class TypedQuantityData : public QuantityData {
public:
    TypedQuantityData() = default;

    std::string_view fullClassName() const override { return "wsp::TypedQuantityData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getType() const { return _type; }
    void setType(std::optional<std::string> value) { _type = std::move(value); }

    // Adds the other's value when both types are equal; otherwise nothing.
    void merge(ModelAccessLevel::Key key, const TypedQuantityData& other);

    virtual std::string toString() const;

protected:
    std::optional<std::string> _type;
};

} // namespace wsp
