/*
 * Lays one picture beneath the viewer's other children and keeps it filling the stage. show()
 * creates it at the first showing that finds the loader, the stage and the texture. Both show()
 * and stageResized() leave the fitting to cover(), which does nothing while there is no picture.
 */
#include "app/placeholders/PlaceholderBackgroundViewer.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/layout/LayoutBindings.h"

namespace wsp {

void PlaceholderBackgroundViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_panel", _panel);
}

void PlaceholderBackgroundViewer::show() {
    BaseComponentViewer::show();
    // The plain layout's title panel has no place under a level.
    if (_panel) _panel->setVisible(false);
    const ApplicationServices* s = services();
    if (!_background && s != nullptr && s->loader != nullptr && s->stage != nullptr) {
        if (TexturePtr texture = s->loader->getTexture("bg_1")) {
            _background = std::make_shared<Image>(texture);
            addChildAt(_background, 0);
        }
    }
    cover();
    // Without a layout the base announces nothing, so one start tween is counted and completed at
    // once.
    if (!componentConfig()) {
        _startTweensCount = 1;
        tweenComplete();
    }
}

void PlaceholderBackgroundViewer::stageResized() {
    BaseComponentViewer::stageResized();
    cover();
}

void PlaceholderBackgroundViewer::cover() {
    // The picture covers the whole stage, cut evenly at the sides that stand out.
    const ApplicationServices* s = services();
    if (_background && s != nullptr && s->stage != nullptr) {
        const double w = s->stage->stageWidth(), h = s->stage->stageHeight();
        const double tw = std::max(1.0, _background->texture()->width()), th = std::max(1.0, _background->texture()->height());
        // The larger ratio leaves no gap: a 1000x500 picture on an 800x600 stage gives 0.8 and
        // 1.2, so it grows to 1200x600 and stands at x -200, y 0.
        const double scale = std::max(w / tw, h / th);
        _background->setScale(scale);
        _background->setPosition(std::floor((w - tw * scale) / 2), std::floor((h - th * scale) / 2));
    }
}

} // namespace wsp
