/*
 * Ties the serialized names of a stage's fields to the members holding them, for any instance
 * through serializableFields().
 */
#include "map/events/EventsStagePrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& EventsStagePrototype::fields() {
    using F = SerializableFields;
    using M = EventsStagePrototype;
    // Built once, on the first call; later calls get a reference to the same table, so callers may
    // keep it.
    static const SerializableFields table{F::field("checkPoint", &M::_checkPoint),
                                          F::field("levelToCompleteStage", &M::_levelToCompleteStage),
                                          F::field("levelCashReward", &M::_levelCashReward),
                                          F::readOnlyField("rewards", &M::_rewards),
                                          F::readOnlyField("rewardsLow", &M::_rewardsLow),
                                          F::readOnlyField("completeScenario", &M::_completeScenario)};
    return table;
}

} // namespace wsp
