/*
 * Links a background's serialized keys to its members and works out the map's pixel size from its
 * segment grid.
 */
#include "map/MapBackgroundPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& MapBackgroundPrototype::fields() {
    using F = SerializableFields;
    using M = MapBackgroundPrototype;
    static const SerializableFields table{F::field("ident", &M::_ident),
                                          F::field("segment_horisontal", &M::_segment_horisontal),
                                          F::field("segment_count", &M::_segment_count),
                                          F::field("segment_size", &M::_segment_size)};
    return table;
}

std::int32_t MapBackgroundPrototype::mapWidth() const {
    if (_segment_horisontal <= 0) return 0;
    // The product is formed in 64 bits before narrowing; 4 segments a row of size 256 give a width
    // of 1024.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(_segment_size) * _segment_horisontal);
}

std::int32_t MapBackgroundPrototype::mapHeight() const {
    if (_segment_horisontal <= 0) return 0;
    // Dividing first drops an unfinished row: 10 segments at 4 a row make 2 rows, so size 256
    // gives a height of 512.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(_segment_count / _segment_horisontal) * _segment_size);
}

} // namespace wsp
