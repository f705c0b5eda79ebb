/*
 * Shows one texture as a picture covering the stage: show() makes the image and fits it, a resize
 * fits it again, and hide(), destroy() and the destructor all let it go through one helper.
 */
#include "service_windows/BackgroundComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/utils/DisplayUtils.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"

namespace wsp {

BackgroundComponentViewer::~BackgroundComponentViewer() { freeBackground(); }

void BackgroundComponentViewer::show() {
    BaseComponentViewer::show();
    // A second show without a hide between keeps the image it has, so a swapped texture appears
    // only after a hide.
    if (!_background) {
        TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(TEXTURE) : nullptr;
        if (!texture) {
            log(*this, "no texture", TEXTURE, ": the level stands on the plain stage");
            return;
        }
        _background = std::make_shared<Image>(texture);
        _background->setTouchable(false);
    }
    addChild(_background);
    fit();
}

void BackgroundComponentViewer::hide() {
    BaseComponentViewer::hide();
    freeBackground();
}

void BackgroundComponentViewer::destroy() {
    freeBackground();
    BaseComponentViewer::destroy();
}

void BackgroundComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    fit();
}

void BackgroundComponentViewer::fit() {
    const Stage* stage = _services != nullptr ? _services->stage : nullptr;
    // Without an image there is nothing to fit, so a resize while hidden does nothing.
    if (_background && stage != nullptr) DisplayUtils::coverStage(*_background, stage->stageWidth(), stage->stageHeight());
}

// Repeated calls do nothing, which lets destroy() and the destructor both use it.
void BackgroundComponentViewer::freeBackground() {
    if (!_background) return;
    // The texture belongs to the loader; only the image goes.
    _background->removeFromParent();
    _background.reset();
}

} // namespace wsp
