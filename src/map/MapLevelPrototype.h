#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/LevelPrototype.h"

namespace wsp {

// A main level of the map game: the platform's level record and the ident of the level after it
// (empty or absent on the last one).
class MapLevelPrototype : public LevelPrototype {
public:
    std::string_view fullClassName() const override { return "wsp::MapLevelPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_next() const { return _next; }

private:
    std::optional<std::string> _next;
};

} // namespace wsp
