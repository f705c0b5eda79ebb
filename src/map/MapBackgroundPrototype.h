#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// The background of one map part: square segments of one size, so many a row, named after the
// background ident. A row count of 0 is refused by the data check; here it gives a map of no size
// instead of a division by zero.
class MapBackgroundPrototype : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::MapBackgroundPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    std::int32_t m_segment_horisontal() const { return _segment_horisontal; }
    std::int32_t m_segment_count() const { return _segment_count; }
    std::int32_t m_segment_size() const { return _segment_size; }

    // The map's size in pixels: whole rows only, 0 x 0 without segments per row.
    std::int32_t mapWidth() const;
    std::int32_t mapHeight() const;

private:
    std::optional<std::string> _ident;
    std::int32_t _segment_horisontal = 0;
    std::int32_t _segment_count = 0;
    std::int32_t _segment_size = 0;
};

} // namespace wsp
