#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class Button;
class DisplayObject;
class IBankProductData;
class TextField;

// One pack row of the bank list ("control_cash_bank" and "control_booster_bank"): the cash
// amount grouped in threes, the store price that follows the product's price event, and the
// buy button named after the pack's unique ident, which is how a tap carries the pack to the
// window. The button never fires by itself (it is disabled at full opacity): the window's list
// decides what a touch was, so a drag that ends on a button buys nothing.
class BaseBankControlItemRenderer : public BaseControl {
public:
    static constexpr const char* PRICE_CHANGE = "BankProductDataEvent_currencyAndPriceChange";

    explicit BaseBankControlItemRenderer(const ControlArgs& args) : BaseControl(args) {}
    ~BaseBankControlItemRenderer() override;

    void bindParts(LayoutBindings& bindings) override;
    virtual void init(std::shared_ptr<IBankProductData> product);
    // Only the buy button takes touches, and reports itself as touched, whatever part of it was
    // hit; elsewhere the touch passes through to the list under the row.
    DisplayObject* hitTest(Point local) override;

    // The price in its shortest decimal form, a space and the currency; empty without a price.
    static std::string priceText(const IBankProductData& product);

    const std::shared_ptr<IBankProductData>& product() const { return _product; }
    const std::shared_ptr<Button>& buyButton() const { return _buyContainer; }
    const std::shared_ptr<TextField>& valueText() const { return _valueTextField; }
    const std::shared_ptr<TextField>& priceField() const { return _priceTF; }

protected:
    void refreshPrice();

    std::shared_ptr<DisplayObject> _background;
    std::shared_ptr<TextField> _valueTextField;
    std::shared_ptr<TextField> _priceTF;
    std::shared_ptr<Button> _buyContainer;
    std::shared_ptr<IBankProductData> _product;
    ListenerId _priceListener = 0;
};

} // namespace wsp
