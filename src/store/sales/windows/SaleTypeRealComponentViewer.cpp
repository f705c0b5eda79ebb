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
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_timerTf", _timerTf);
    bindings.bind("_saleTf", _saleTf);
    bindings.bind("_cashCountTf", _cashCountTf);
    bindings.bind("_newPrice", _newPrice);
    bindings.bind("_oldPrice", _oldPrice);
    bindings.bind("_imagePlaceholder", _imagePlaceholder);
    bindings.bind("_offerPlace", _offerPlace);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_buyButton", _buyButton);
}

void SaleTypeRealComponentViewer::setTimerText(const std::string& text) {
    if (_timerTf) _timerTf->setText(text);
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

void SaleTypeRealComponentViewer::setSaleProto(std::shared_ptr<SalePrototype> sale) {
    if (!sale) return;
    _sale = std::move(sale);
    updateImage();
}

void SaleTypeRealComponentViewer::updateImage() {
    clearImage();
    if (!_sale || !_imagePlaceholder) return;
    const std::string name = _sale->getImage().value_or("");
    TexturePtr texture = !name.empty() && _assetManager != nullptr ? _assetManager->getTexture(name) : nullptr;
    if (!texture) return;
    _image = std::make_shared<Image>(texture);
    _image->setTouchable(false);
    // Named, so a script can wait for the loaded picture.
    _image->setName("salePicture");
    _imagePlaceholder->setTouchable(false);
    _imagePlaceholder->addChild(_image);
}

bool SaleTypeRealComponentViewer::createControl(const std::string& layoutIdent, const std::vector<std::string>& slots,
                                                const std::string& lifeTime) {
    clearControl();
    _controlIdent = layoutIdent;
    _slots = slots;
    _lifeTime = lifeTime;
    if (_uiBuilder == nullptr || !_offerPlace || layoutIdent.empty()) return false;
    std::shared_ptr<BaseControl> made =
        _uiBuilder->create(ControlArgs{layoutIdent, _services, _assetManager, _animations}, SaleControl::CLASS_NAME);
    _control = std::dynamic_pointer_cast<SaleControl>(made);
    if (!_control) return false;
    _control->init(slots, lifeTime);
    _control->setName("saleControl");
    _offerPlace->addChild(_control);
    return true;
}

void SaleTypeRealComponentViewer::rebuild() {
    const DisplayObjectPtr before = componentConfig() ? componentConfig()->root : nullptr;
    BaseComponentViewer::rebuild();
    const DisplayObjectPtr after = componentConfig() ? componentConfig()->root : nullptr;
    if (after == before) return;
    // A new layout has empty places again.
    _image.reset();
    _control.reset();
    if (_sale) updateImage();
    if (_params) {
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

void SaleTypeRealComponentViewer::clearImage() {
    if (_imagePlaceholder) _imagePlaceholder->removeChildren(true);
    _image.reset();
}

void SaleTypeRealComponentViewer::clearControl() {
    if (_control) {
        _control->dispose();
        _control->removeFromParent(true);
    }
    if (_offerPlace) _offerPlace->removeChildren(true);
    _control.reset();
}

void SaleTypeRealComponentViewer::hide() {
    clearImage();
    clearControl();
    _sale.reset();
    _controlIdent.clear();
    _slots.clear();
    _lifeTime.clear();
    _params.reset();
    _oldPriceText.reset();
    BaseComponentViewer::hide();
}

} // namespace wsp
