/*
 * Shows the prize amount and a picture scaled to its container. The picture is added by addImage
 * after each show and removed again by hide, so a window that is reopened does not stack a second
 * copy over the first.
 */
#include "service_windows/PrizeForHardUpdateComponentViewer.h"

#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

void PrizeForHardUpdateComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_cashCount", _cashCount);
    bindings.bind("_imageContainer", _imageContainer);
    bindings.bind("_getPrize", _getPrize);
}

void PrizeForHardUpdateComponentViewer::setCashCount(const std::string& value) {
    if (_cashCount) _cashCount->setText(value);
}

bool PrizeForHardUpdateComponentViewer::addImage() {
    TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(TEXTURE) : nullptr;
    // False tells the caller that the texture or the container is missing; nothing has been added
    // then.
    if (!texture || !_imageContainer) return false;
    auto image = std::make_shared<Image>(texture);
    // A container with an explicit width of 300 scales a picture 600 wide by 0.5; without an
    // explicit width the picture keeps its own size, at scale 1.
    const double width = _imageContainer->explicitWidth() > 0 ? _imageContainer->explicitWidth() : image->width();
    if (image->width() > 0) image->setScale(width / image->width());
    image->setTouchable(false);
    _imageContainer->addChild(image);
    return true;
}

void PrizeForHardUpdateComponentViewer::hide() {
    BaseComponentViewer::hide();
    if (_imageContainer) _imageContainer->removeChildren();
}

} // namespace wsp
