/*
 * Maps a route point's members to their serialized names in one table shared by all points, and
 * turns the layer into an integer when it is read.
 */
#include "map/MovingDecorRoutePoint.h"

#include "core/model/FieldConversion.h"
#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& MovingDecorRoutePoint::fields() {
    using F = SerializableFields;
    using M = MovingDecorRoutePoint;
    static const SerializableFields table{F::field("x", &M::_x),
                                          F::field("y", &M::_y),
                                          F::field("walkAnimation", &M::_walkAnimation),
                                          F::field("walkSpeed", &M::_walkSpeed),
                                          F::field("idleTime", &M::_idleTime),
                                          F::field("layer", &M::_layer),
                                          F::field("idlePauseTime", &M::_idlePauseTime)};
    return table;
}

// The layer is held as a double and converted on each call, so a change to the conversion alters
// what readers get and not the stored value.
std::int32_t MovingDecorRoutePoint::m_layer() const { return fieldconversion::numberToInt32(_layer); }

} // namespace wsp
