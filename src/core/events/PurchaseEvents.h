#pragma once

namespace wsp {

// The two moves offers of the out-of-moves window.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct PurchaseEvents {
    PurchaseEvents() = delete;

    static constexpr char EVENT_PURCHASE_5_TRIGGERED[] = "purchase_5_triggered";
    static constexpr char EVENT_PURCHASE_10_TRIGGERED[] = "purchase_10_triggered";
};

} // namespace wsp
