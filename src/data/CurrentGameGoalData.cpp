#include "data/CurrentGameGoalData.h"

#include "core/events/CurrentGameDataEvent.h"

namespace wsp {

std::string CurrentGameGoalData::identFor(std::int32_t goalType, std::int32_t val2) {
    std::string ident = "_target_" + std::to_string(goalType);
    if (val2 > 0) ident += "_" + std::to_string(val2);
    return ident;
}

void CurrentGameGoalData::update(ModelAccessLevel::Key, std::int32_t newNeed, std::int32_t dialledDelta) {
    // Wrapping like the engine's 32-bit counters instead of overflowing.
    const auto newDialled = static_cast<std::int32_t>(static_cast<std::int64_t>(dialled) + dialledDelta);
    if (newNeed == need && newDialled == dialled) return;
    need = newNeed;
    dialled = newDialled;
    dispatchEventWith(CurrentGameDataEvent::GOALS_CHANGE, false,
                      Value::object({{"type", _ident ? Value(*_ident) : Value()},
                                     {"delay", 0},
                                     {"target", need},
                                     {"num", need}}));
}

} // namespace wsp
