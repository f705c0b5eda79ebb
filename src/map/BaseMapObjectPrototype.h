/*
 * Declares the serializable base for objects placed on a map. Serialization reaches the private
 * members through the table from fields(), which the virtual serializableFields() hands out. A
 * derived class with members of its own to serialize therefore has to override that method with
 * its own table.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"
#include "platform/geom/Point.h"

namespace wsp {

// What every object placed on a map part has: an ident, the movie it plays and its position.
class BaseMapObjectPrototype : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::BaseMapObjectPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    // The caller has to supply a ModelAccessLevel::Key; passing an empty optional clears the
    // ident.
    void m_ident(ModelAccessLevel::Key, std::optional<std::string> ident) { _ident = std::move(ident); }
    // Turns a missing ident into an empty string; use m_ident() to tell the two apart.
    std::string getIdent() const { return _ident.value_or(std::string()); }
    const std::optional<std::string>& animationName() const { return _animation; }
    std::int32_t x() const;
    std::int32_t y() const;
    const Point& map_point() const { return _map_point; }

private:
    std::optional<std::string> _ident;
    std::optional<std::string> _animation;
    Point _map_point;
};

} // namespace wsp
