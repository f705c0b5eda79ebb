#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"

namespace wsp {

// One level of the configuration: its ident and the level-file postfixes that later attempts
// cycle through.
class LevelPrototype : public SerializableData {
public:
    LevelPrototype() = default;

    std::string_view fullClassName() const override { return "wsp::LevelPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getIdent() const { return _ident; }
    const std::vector<std::string>& getAttempts() const { return _attempts; }

private:
    std::optional<std::string> _ident;
    std::vector<std::string> _attempts;
};

} // namespace wsp
