/*
 * Builds goal idents and applies progress to a goal. An update stores the new numbers first, then
 * refills the goal's single event record and dispatches it.
 */
#include "data/CurrentGameGoalData.h"

#include "core/events/CurrentGameDataEvent.h"

namespace wsp {

std::string CurrentGameGoalData::identFor(std::int32_t goalType, std::int32_t val2) {
    std::string ident = "_target_" + std::to_string(goalType);
    // Type 3 with val2 2 gives "_target_3_2"; with val2 0 or below it gives "_target_3".
    if (val2 > 0) ident += "_" + std::to_string(val2);
    return ident;
}

void CurrentGameGoalData::update(ModelAccessLevel::Key, std::int32_t newNeed, std::int32_t dialledDelta) {
    // Wrapping like the engine's 32-bit counters instead of overflowing.
    const auto newDialled = static_cast<std::int32_t>(static_cast<std::int64_t>(dialled) + dialledDelta);
    // The need is absolute but the progress is a delta: need 10, dialled 3 and a delta of 2 store
    // 10 and 5. A delta of 0 with the same need ends here without an event.
    if (newNeed == need && newDialled == dialled) return;
    need = newNeed;
    dialled = newDialled;
    // One event record per goal, refilled: a goal changes many times a turn.
    if (!_change.data.isObject()) {
        _change.type = CurrentGameDataEvent::GOALS_CHANGE;
        _change.data = Value::object({{"type", Value()}, {"delay", 0}, {"target", 0}, {"num", 0}});
    }
    ValueObject& data = _change.data.objectRef();
    Value& type = data["type"];
    if (!_ident) {
        type = Value();
    } else if (!type.isString() || type.asString() != *_ident) {
        // Reached only when the stored text differs, which spares a new string on repeated
        // updates.
        type = Value(*_ident);
    }
    data["delay"] = 0;
    data["target"] = need;
    data["num"] = need;
    // The next update overwrites this same record, so a listener that needs the values later
    // should copy them.
    dispatchLentEvent(_change.type, false, _change.data);
}

} // namespace wsp
