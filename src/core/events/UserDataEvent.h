#pragma once

namespace wsp {

// Announced by the records of the saved user profile on themselves; the change events carry
// the new and the old count.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct UserDataEvent {
    UserDataEvent() = delete;

    static constexpr char MONEY_CHANGE[] = "moneyChange";
    static constexpr char BOOSTER_CHANGE[] = "boosterChange";
    static constexpr char START_BOOSTER_CHANGE[] = "startBoosterChange";
    static constexpr char COMPLETED_LEVEL_COUNT_CHANGE[] = "completedLevelCountChange";
    static constexpr char CHANGE_TRANSACTION_COUNT[] = "payerStatusChange";
};

} // namespace wsp
