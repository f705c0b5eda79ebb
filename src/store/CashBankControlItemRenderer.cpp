/*
 * Adds a title to the common bank row. The base init has to run first, since the pack is read from
 * the _product it leaves behind.
 */
#include "store/CashBankControlItemRenderer.h"

#include "core/ApplicationServices.h"
#include "core/IBankProductData.h"
#include "data/bank/BankPackProto.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"

namespace wsp {

void CashBankControlItemRenderer::bindParts(LayoutBindings& bindings) {
    BaseBankControlItemRenderer::bindParts(bindings);
    bindings.bind("_title", _title);
}

void CashBankControlItemRenderer::init(std::shared_ptr<IBankProductData> product) {
    BaseBankControlItemRenderer::init(product);
    const auto& pack = _product ? _product->bankProto() : nullptr;
    const ILocalization* localization = _services != nullptr ? _services->localization() : nullptr;
    // Without a pack, a title or a localization the field is emptied, so no text from the layout
    // stays in it.
    if (_title) _title->setText(pack && pack->getTitle() && localization != nullptr ? localization->getLocalizedText(*pack->getTitle()) : std::string());
}

} // namespace wsp
