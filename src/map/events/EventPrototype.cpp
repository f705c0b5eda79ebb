/*
 * Binds the keys of an event's description to the prototype's members and looks up its stages by
 * index. The class has no setters, so the table is the way values get in, and a new setting needs
 * a member, a line here and, if other code reads it, a getter.
 */
#include "map/events/EventPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

// The table is built at the first call and then shared by every prototype; it holds pointers to
// members, not values, so it belongs to no single event.
const SerializableFields& EventPrototype::fields() {
    using F = SerializableFields;
    using M = EventPrototype;
    static const SerializableFields table{F::field("ident", &M::_ident),
                                          F::field("sharedIdent", &M::_sharedIdent),
                                          F::field("novinka", &M::_novinka),
                                          F::field("thematic", &M::_thematic),
                                          F::field("haveMagicTime", &M::_haveMagicTime),
                                          F::field("type", &M::_type),
                                          F::field("mapIdent", &M::_mapIdent),
                                          F::field("livesStarting", &M::_livesStarting),
                                          F::field("livesMax", &M::_livesMax),
                                          F::field("liveRechargeMs", &M::_liveRechargeMs),
                                          F::field("livesPrice", &M::_livesPrice),
                                          F::field("livesImage", &M::_livesImage),
                                          F::field("durationHours", &M::_durationHours),
                                          F::field("cashRequired", &M::_cashRequired),
                                          F::field("cashMax", &M::_cashMax),
                                          F::field("cashMultiplier", &M::_cashMultiplier),
                                          F::field("price", &M::_price),
                                          F::field("bankProduct", &M::_bankProduct),
                                          F::field("supportedSeasonThemes", &M::_supportedSeasonThemes),
                                          F::field("levelPostfixes", &M::_levelPostfixes),
                                          F::readOnlyField("stages", &M::_stages),
                                          F::readOnlyField("startScenario", &M::_startScenario),
                                          F::readOnlyField("startScenario2", &M::_startScenario2),
                                          F::readOnlyField("rollBackScenario", &M::_rollBackScenario)};
    return table;
}

// One unsigned test covers both ends: with 5 stages, 4 gives the last, 5 gives none, and a -1
// passed in arrives as 4294967295 and gives none too. The caller gets shared ownership, so the
// stage outlives the prototype if need be.
std::shared_ptr<EventsStagePrototype> EventPrototype::getStage(std::uint32_t index) const {
    return index < _stages.size() ? _stages[index] : nullptr;
}

} // namespace wsp
