/*
 * Draws one bank product as a list item with its quantity, price and buy button. init binds the
 * product and listens for its PRICE_CHANGE event, so a price that arrives later rewrites the text.
 * hitTest narrows touches to the buy button, whose name carries the product's unique ident.
 */
#include "store/BaseBankControlItemRenderer.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "core/IBankProductData.h"
#include "core/utils/FormatStringUtils.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "data/bank/BankPackProto.h"

namespace wsp {

BaseBankControlItemRenderer::~BaseBankControlItemRenderer() {
    // The listener captures this and the product is shared, so it may outlive the item; left
    // registered, it would call into a destroyed object.
    if (_product && _priceListener != 0) _product->events().removeEventListener(PRICE_CHANGE, _priceListener);
}

void BaseBankControlItemRenderer::bindParts(LayoutBindings& bindings) {
    bindings.bind("_background", _background);
    bindings.bind("_valueTextField", _valueTextField);
    bindings.bind("_priceTF", _priceTF);
    bindings.bind("_buyContainer", _buyContainer);
}

std::string BaseBankControlItemRenderer::priceText(const IBankProductData& product) {
    const std::optional<double> price = product.price();
    // A missing, non-finite or zero price gives an empty text, without even the currency.
    if (!price || !std::isfinite(*price) || *price == 0) return {};
    char buffer[64];
    // Writes the shortest digits that read back as the same double, whatever the locale: 4.99 with
    // currency "USD" becomes "4.99 USD".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *price);
    std::string text(buffer, result.ptr);
    return text + " " + product.currency().value_or("");
}

void BaseBankControlItemRenderer::init(std::shared_ptr<IBankProductData> product) {
    // Must run before _product is replaced, since the listener id belongs to the old product's
    // dispatcher.
    if (_product && _priceListener != 0) _product->events().removeEventListener(PRICE_CHANGE, _priceListener);
    _priceListener = 0;
    _product = std::move(product);
    if (!_product) return;
    if (_valueTextField) {
        const double quantity = _product->quantity();
        _valueTextField->setText(FormatStringUtils::groupDigits(FormatStringUtils::wholeAmount(quantity)));
    }
    if (_buyContainer) {
        // The list decides what a touch was; the button only shows the pressed look.
        _buyContainer->setEnabled(false);
        // Keeps the disabled button at full opacity.
        _buyContainer->setDisabledAlpha(1);
        if (_product->bankProto()) _buyContainer->setName(_product->bankProto()->getUniqueIdent());
    }
    refreshPrice();
    _priceListener = _product->events().addEventListener(PRICE_CHANGE, [this](const Event&) { refreshPrice(); });
}

DisplayObject* BaseBankControlItemRenderer::hitTest(Point local) {
    if (!_buyContainer) return nullptr;
    DisplayObject* hit = BaseControl::hitTest(local);
    // The hit may be a nested child such as a label, so the walk climbs the parents until it meets
    // the button. Reaching this item or the root first means the touch fell outside it and counts
    // as no hit.
    for (DisplayObject* at = hit; at != nullptr && at != this; at = at->parent()) {
        if (at == _buyContainer.get()) {
            if (_product && _product->bankProto()) _buyContainer->setName(_product->bankProto()->getUniqueIdent());
            return _buyContainer.get();
        }
    }
    return nullptr;
}

void BaseBankControlItemRenderer::refreshPrice() {
    if (_priceTF && _product) _priceTF->setText(priceText(*_product));
}

} // namespace wsp
