/*
 * Binds the rating window's parts from its layout and rebuilds the picture on request; update()
 * can be repeated, since it empties the container before filling it.
 */
#include "service_windows/RatingComponentViewer.h"

#include "core/assets/IAssetLoader.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

void RatingComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_goodButton", _goodButton);
    bindings.bind("_badButton", _badButton);
    bindings.bind("_imagePlaceholder", _imagePlaceholder);
}

void RatingComponentViewer::update() {
    if (!_imagePlaceholder) return;
    _imagePlaceholder->removeChildren(true);
    // The container is already empty here, so without an asset manager or the texture it stays
    // blank.
    TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(RATING_TEXTURE) : nullptr;
    if (!texture) return;
    auto image = std::make_shared<Image>(texture);
    image->setTouchable(false);
    const auto* group = dynamic_cast<const LayoutGroup*>(_imagePlaceholder.get());
    const double width = group != nullptr && group->explicitWidth() > 0 ? group->explicitWidth() : 0;
    // One factor scales both axes: a picture 600 wide in a container 300 wide gets 0.5. Without an
    // explicit width it keeps its own size.
    if (width > 0 && image->width() > 0) image->setScale(width / image->width());
    _imagePlaceholder->addChild(image);
}

} // namespace wsp
