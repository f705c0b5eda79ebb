/*
 * Makes the picture's image on update and disposes it on hide, so one image serves one showing at
 * most.
 */
#include "service_windows/NoInternetComponentViewer.h"

#include "core/assets/IAssetLoader.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/ui/Button.h"

namespace wsp {

void NoInternetComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeBtn", _closeBtn);
    bindings.bind("_tryAgainBtn", _tryAgainBtn);
    bindings.bind("_imagePlaceholder", _imagePlaceholder);
}

void NoInternetComponentViewer::update(const std::string& textureName) {
    if (_image) return;
    TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(textureName) : nullptr;
    if (!texture) return;
    _image = std::make_shared<Image>(texture);
    _image->setTouchable(false);
    if (_imagePlaceholder) _imagePlaceholder->addChild(_image);
}

void NoInternetComponentViewer::hide() {
    if (_imagePlaceholder) _imagePlaceholder->removeChildren(true);
    // The image was disposed with the placeholder's children, so the pointer must go too;
    // otherwise the next update would see an image, return early and leave the placeholder empty.
    _image.reset();
    BaseComponentViewer::hide();
}

} // namespace wsp
