/*
 * Links a character state's serialized keys to its members and gives bounds-checked access to its
 * route.
 */
#include "map/MapCharacterStatePrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& MapCharacterStatePrototype::fields() {
    using F = SerializableFields;
    using M = MapCharacterStatePrototype;
    static const SerializableFields table{F::field("name", &M::_name),
                                          F::field("clip", &M::_clip),
                                          F::field("actionType", &M::_actionType),
                                          F::field("animation", &M::_animation),
                                          F::field("mirrored", &M::_mirrored),
                                          F::field("hideAfterRouteEnd", &M::_hideAfterRouteEnd),
                                          F::readOnlyField("routePoints", &M::_routePoints)};
    return table;
}

std::shared_ptr<MovingDecorRoutePoint> MapCharacterStatePrototype::getRoutePoint(std::size_t index) const {
    // With 3 points, indexes 0 to 2 return the stored entry and 3 returns null. The index is
    // unsigned, so a negative number passed in becomes a huge one and gives null as well.
    return index < _routePoints.size() ? _routePoints[index] : nullptr;
}

} // namespace wsp
