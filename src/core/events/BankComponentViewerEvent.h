#pragma once

namespace wsp {

// A product button of the bank was tapped; the payload is the button's name.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct BankComponentViewerEvent {
    BankComponentViewerEvent() = delete;

    static constexpr char REAL_PURCHASE[] = "realPurchase";
};

} // namespace wsp
