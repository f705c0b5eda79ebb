#pragma once

#include "store/BaseBankControlItemRenderer.h"

namespace wsp {

// The row of a pack that gives cash alone ("control_cash_bank"): the amount, the price and the
// buy button of every row, nothing more.
class CashBankControlItemRenderer : public BaseBankControlItemRenderer {
public:
    static constexpr const char* CONTROL_NAME = "control_cash_bank";

    explicit CashBankControlItemRenderer(const ControlArgs& args) : BaseBankControlItemRenderer(args) {}
};

} // namespace wsp
