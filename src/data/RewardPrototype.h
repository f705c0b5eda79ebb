#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/SubTypedQuantityData.h"

namespace wsp {

// A named reward of the main configuration: {"ident", "type", "subtype", "value", "comment"}.
// Handed out by reference from its collection; code that needs another amount copies it first.
class RewardPrototype : public SubTypedQuantityData {
public:
    RewardPrototype() = default;

    std::string_view fullClassName() const override { return "wsp::RewardPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getIdent() const { return _ident; }
    const std::optional<std::string>& getComment() const { return _comment; }

    std::string toString() const override;

private:
    std::optional<std::string> _ident;
    std::optional<std::string> _comment;
};

} // namespace wsp
