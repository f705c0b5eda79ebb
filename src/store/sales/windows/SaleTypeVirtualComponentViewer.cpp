/*
 * Puts the sale's price and description into the cash window's text fields. The sale's picture
 * name picks the description's text key; without a key or localization the text from the layout is
 * used, which is kept from the first showing and forgotten when the layout is rebuilt.
 */
#include "store/sales/windows/SaleTypeVirtualComponentViewer.h"

#include "core/ApplicationServices.h"
#include "data/sales/SalePrototype.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

std::string SaleTypeVirtualComponentViewer::descriptionKey(const std::string& image) {
    if (image == "virtual_sale_bronze") return "offer_tiblo_text_small";
    if (image == "virtual_sale_silver") return "offer_tiblo_text_medium";
    if (image == "virtual_sale_gold") return "offer_tiblo_text_big";
    return {};
}

void SaleTypeVirtualComponentViewer::bindParts(LayoutBindings& bindings) {
    SalePackComponentViewer::bindParts(bindings);
    bindings.bind("_priceTF", _priceTF);
    bindings.bind("_descriptionTF", _descriptionTF);
    bindings.bind("_virtualBuyButton", _virtualBuyButton);
}

// Needs `_sale` to be set. After a "virtual_sale_gold" sale has covered the description, a sale
// with an unlisted picture puts the laid-out text back instead of leaving the gold one.
void SaleTypeVirtualComponentViewer::showSaleTexts() {
    const std::string key = descriptionKey(_sale->getImage().value_or(""));
    const ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    if (_descriptionTF) {
        // The viewer outlives its showings: a sale without a text of its own gets the layout's back.
        if (!_laidOutDescription) _laidOutDescription = _descriptionTF->text();
        if (!key.empty() && texts != nullptr) {
            _descriptionTF->setText(texts->getLocalizedText(key, {}));
        } else {
            _descriptionTF->setText(*_laidOutDescription);
        }
    }
    if (_priceTF) _priceTF->setText(_sale->getPrice());
}

void SaleTypeVirtualComponentViewer::restoreAfterRebuild() {
    // The new layout has the laid-out texts again.
    _laidOutDescription.reset();
    // A copy is handed over, so `_sale` itself is not moved from while setSaleProto() works; with
    // no sale yet, the new layout stays as it is.
    if (std::shared_ptr<SalePrototype> sale = _sale) setSaleProto(std::move(sale));
}

} // namespace wsp
