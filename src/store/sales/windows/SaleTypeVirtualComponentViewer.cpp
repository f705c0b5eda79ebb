#include "store/sales/windows/SaleTypeVirtualComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "data/sales/SalePrototype.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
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
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_timerTf", _timerTf);
    bindings.bind("_priceTF", _priceTF);
    bindings.bind("_descriptionTF", _descriptionTF);
    bindings.bind("_imagePlaceholder", _imagePlaceholder);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_virtualBuyButton", _virtualBuyButton);
}

void SaleTypeVirtualComponentViewer::setTimerText(const std::string& text) {
    if (_timerTf) _timerTf->setText(text);
}

void SaleTypeVirtualComponentViewer::setSaleProto(std::shared_ptr<SalePrototype> sale) {
    if (!sale) return;
    _sale = std::move(sale);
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
    updateImage();
}

void SaleTypeVirtualComponentViewer::updateImage() {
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

void SaleTypeVirtualComponentViewer::rebuild() {
    const DisplayObjectPtr before = componentConfig() ? componentConfig()->root : nullptr;
    BaseComponentViewer::rebuild();
    const DisplayObjectPtr after = componentConfig() ? componentConfig()->root : nullptr;
    if (after == before) return;
    // A new layout has the laid-out texts and an empty placeholder again.
    _laidOutDescription.reset();
    _image.reset();
    if (std::shared_ptr<SalePrototype> sale = _sale) setSaleProto(std::move(sale));
}

void SaleTypeVirtualComponentViewer::clearImage() {
    if (_imagePlaceholder) _imagePlaceholder->removeChildren(true);
    _image.reset();
}

void SaleTypeVirtualComponentViewer::hide() {
    clearImage();
    _sale.reset();
    BaseComponentViewer::hide();
}

} // namespace wsp
