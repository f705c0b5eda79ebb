#pragma once

#include <memory>

#include "store/BaseBankControlItemRenderer.h"

namespace wsp {

class TextField;

// The row of a pack that gives cash alone ("control_cash_bank"): the pack's title above the
// amount, the price and the buy button of every row, nothing more.
class CashBankControlItemRenderer : public BaseBankControlItemRenderer {
public:
    static constexpr const char* CONTROL_NAME = "control_cash_bank";

    explicit CashBankControlItemRenderer(const ControlArgs& args) : BaseBankControlItemRenderer(args) {}

    void bindParts(LayoutBindings& bindings) override;
    void init(std::shared_ptr<IBankProductData> product) override;
    const std::shared_ptr<TextField>& title() const { return _title; }

private:
    std::shared_ptr<TextField> _title;
};

} // namespace wsp
