#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"
#include "platform/geom/Point.h"

namespace wsp {

// A gate of a map part: tapping it leads to the gate named by its target, in another map part.
class MapGatePrototype : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::MapGatePrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    const std::optional<std::string>& m_targetIdent() const { return _targetIdent; }
    const Point& m_position() const { return _position; }

private:
    std::optional<std::string> _ident;
    std::optional<std::string> _targetIdent;
    Point _position;
    Point _fairyPosition;
};

} // namespace wsp
