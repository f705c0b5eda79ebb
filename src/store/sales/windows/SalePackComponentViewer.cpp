/*
 * Shows a pack sale's countdown and picture, and has them restored when the layout is replaced.
 * `setSaleProto` keeps the sale, lets the subclass write its texts and then makes the picture.
 * `hide` forgets the sale, so `updateImage` shows nothing until another one is given.
 */
#include "store/sales/windows/SalePackComponentViewer.h"

#include "core/assets/IAssetLoader.h"
#include "data/sales/SalePrototype.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void SalePackComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_timerTf", _timerTf);
    bindings.bind("_imagePlaceholder", _imagePlaceholder);
    bindings.bind("_closeButton", _closeButton);
}

void SalePackComponentViewer::setTimerText(const std::string& text) {
    if (_timerTf) _timerTf->setText(text);
}

void SalePackComponentViewer::setSaleProto(std::shared_ptr<SalePrototype> sale) {
    if (!sale) return;
    _sale = std::move(sale);
    showSaleTexts();
    updateImage();
}

void SalePackComponentViewer::updateImage() {
    // Clearing first lets this be called repeatedly without stacking pictures. It also means that
    // a missing sale or texture leaves the place empty, not with the old picture.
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

void SalePackComponentViewer::rebuild() {
    // The root is compared before and after the base rebuild. The same root means the layout was
    // kept, with its texts and picture still in it, so there is nothing to restore.
    const DisplayObjectPtr before = componentConfig() ? componentConfig()->root : nullptr;
    BaseComponentViewer::rebuild();
    const DisplayObjectPtr after = componentConfig() ? componentConfig()->root : nullptr;
    if (after == before) return;
    // The old picture went with the old layout.
    _image.reset();
    // `updateImage` is not called here: the picture returns when the subclass asks for it in its
    // `restoreAfterRebuild`.
    restoreAfterRebuild();
}

void SalePackComponentViewer::clearImage() {
    if (_imagePlaceholder) _imagePlaceholder->removeChildren(true);
    _image.reset();
}

void SalePackComponentViewer::hide() {
    clearImage();
    _sale.reset();
    BaseComponentViewer::hide();
}

} // namespace wsp
