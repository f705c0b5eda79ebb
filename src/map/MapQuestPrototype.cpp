/*
 * Maps the quest's members to the names they have in serialized data, in one table that is built
 * on the first call and shared by all quests; parents is registered as read-only, unlike the other
 * five.
 */
#include "map/MapQuestPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& MapQuestPrototype::fields() {
    using F = SerializableFields;
    using M = MapQuestPrototype;
    static const SerializableFields table{F::field("ident", &M::_ident),
                                          F::field("stars", &M::_stars),
                                          F::field("picture", &M::_picture),
                                          F::field("startScenario", &M::_startScenario),
                                          F::field("finishScenario", &M::_finishScenario),
                                          F::readOnlyField("parents", &M::_parents)};
    return table;
}

} // namespace wsp
