/*
 * Puts the sale's texts and reward slots on the bound layout parts and remembers the arguments
 * they came from. `updateSaleParam` and `createControl` store those arguments before they use any
 * part, so `restoreAfterRebuild` can replay both calls on a new layout. `hide` forgets them again,
 * which leaves a later rebuild nothing to replay.
 */
#include "store/sales/windows/SaleTypeRealComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "data/sales/SalePrototype.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "store/sales/windows/SaleControl.h"

namespace wsp {

void SaleTypeRealComponentViewer::bindParts(LayoutBindings& bindings) {
    SalePackComponentViewer::bindParts(bindings);
    bindings.bind("_saleTf", _saleTf);
    bindings.bind("_cashCountTf", _cashCountTf);
    bindings.bind("_newPrice", _newPrice);
    bindings.bind("_oldPrice", _oldPrice);
    bindings.bind("_offerPlace", _offerPlace);
    bindings.bind("_buyButton", _buyButton);
}

void SaleTypeRealComponentViewer::updateSaleParam(const std::string& discount, const std::string& cash, const std::string& price,
                                                  const std::optional<std::string>& oldPrice) {
    _params = std::array<std::string, 3>{discount, cash, price};
    _oldPriceText = oldPrice;
    if (_saleTf) _saleTf->setText(discount);
    if (_cashCountTf) _cashCountTf->setText(cash);
    if (_newPrice) _newPrice->setText(price);
    if (_oldPrice) {
        _oldPrice->setText(oldPrice.value_or(""));
        _oldPrice->setVisible(oldPrice.has_value());
        // A layout may strike the old price through with a line beside it, which goes with it.
        if (DisplayObjectContainer* parent = _oldPrice->parent()) {
            if (DisplayObject* strike = parent->getChildByName("oldPriceStrike")) strike->setVisible(oldPrice.has_value());
        }
    }
}

bool SaleTypeRealComponentViewer::createControl(const std::string& layoutIdent, const std::vector<std::string>& slots,
                                                const std::string& lifeTime) {
    clearControl();
    // Kept even if the checks below fail, so a rebuilt layout that does have `_offerPlace` gets
    // another try.
    _controlIdent = layoutIdent;
    _slots = slots;
    _lifeTime = lifeTime;
    if (_uiBuilder == nullptr || !_offerPlace || layoutIdent.empty()) return false;
    std::shared_ptr<BaseControl> made =
        _uiBuilder->create(ControlArgs{layoutIdent, _services, _assetManager, _animations}, SaleControl::CLASS_NAME);
    // A layout that produces some other kind of control gives null here, and nothing is added to
    // `_offerPlace`.
    _control = std::dynamic_pointer_cast<SaleControl>(made);
    if (!_control) return false;
    _control->init(slots, lifeTime);
    _control->setName("saleControl");
    _offerPlace->addChild(_control);
    return true;
}

void SaleTypeRealComponentViewer::restoreAfterRebuild() {
    // Dropped without `dispose`, so the `clearControl` inside `createControl` no longer acts on
    // the control of the former layout.
    _control.reset();
    if (_sale) updateImage();
    if (_params) {
        // Copied because `updateSaleParam` assigns `_params` and `_oldPriceText` while it still
        // reads its reference arguments; the slot data below is copied for the same reason.
        const std::array<std::string, 3> texts = *_params;
        const std::optional<std::string> old = _oldPriceText;
        updateSaleParam(texts[0], texts[1], texts[2], old);
    }
    if (!_controlIdent.empty()) {
        const std::vector<std::string> slots = _slots;
        const std::string ident = _controlIdent, life = _lifeTime;
        createControl(ident, slots, life);
    }
}

void SaleTypeRealComponentViewer::clearControl() {
    if (_control) {
        _control->dispose();
        _control->removeFromParent(true);
    }
    // Empties the whole place, including children the layout itself may have put there, and also
    // works when no control was made.
    if (_offerPlace) _offerPlace->removeChildren(true);
    _control.reset();
}

void SaleTypeRealComponentViewer::hide() {
    // Runs before the base class hides, while `_offerPlace` can still be emptied.
    clearControl();
    _controlIdent.clear();
    _slots.clear();
    _lifeTime.clear();
    _params.reset();
    _oldPriceText.reset();
    SalePackComponentViewer::hide();
}

} // namespace wsp
