#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// An in-level hint: offered when its ident is among the board entities of the level in play.
class HintPrototype : public SerializableData {
public:
    HintPrototype() = default;

    std::string_view fullClassName() const override { return "wsp::HintPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    const std::optional<std::string>& m_titleKey() const { return _titleKey; }
    const std::optional<std::string>& m_descriptionKey() const { return _descriptionKey; }

private:
    std::optional<std::string> _ident;
    std::optional<std::string> _titleKey;
    std::optional<std::string> _descriptionKey;
};

} // namespace wsp
