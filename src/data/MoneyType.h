#pragma once

namespace wsp {

// The kinds of money: the sub-type of a price ({"type": "money", "subtype": "cash", ...}).
struct MoneyType {
    MoneyType() = delete;

    static constexpr char CASH[] = "cash";
    static constexpr char COIN[] = "coin";
};

} // namespace wsp
