/*
 * Draws a progress bar as a background with a clipped filler over it. The constructor builds the
 * display tree once; after that a progress change alters just the clip's width, and the filler
 * itself is not resized. Position is not set at construction, so resize() has to be called to
 * place the bar.
 */
#include "core/progress/SimpleExternalProgressViewer.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "platform/display/Stage.h"

namespace wsp {

std::shared_ptr<Quad> SimpleExternalProgressViewer::imageOf(const TexturePtr& texture) {
    if (texture) return std::make_shared<Image>(texture);
    auto empty = std::make_shared<Quad>(0, 0);
    empty->setVisible(false);
    return empty;
}

SimpleExternalProgressViewer::SimpleExternalProgressViewer(Stage& stage, TexturePtr barBackground, TexturePtr barFiller)
    : _stage(stage), _barBackground(imageOf(barBackground)) {
    addChild(_barBackground);
    // Without a filler texture _bar, _filler and _mask all stay null, which is why the other
    // methods test them.
    if (barFiller) {
        _bar = std::make_shared<Sprite>();
        _filler = imageOf(barFiller);
        _bar->addChild(_filler);
        _mask = std::make_shared<ClipMask>(Rectangle{0, 0, _filler->width(), _filler->height()});
        _filler->setMask(_mask);
        addChild(_bar);
    }
    // The clip starts at the filler's full width; this shrinks it to zero.
    setProgress(0, std::nullopt, {});
}

void SimpleExternalProgressViewer::dispose() {
    _barBackground.reset();
    _filler.reset();
    _bar.reset();
    Sprite::dispose();
}

void SimpleExternalProgressViewer::setProgress(double progress, const std::optional<std::string>&, const std::string&) {
    _progress = std::clamp(progress, 0.0, 1.0);
    // A filler 400 wide at progress 0.25 gets a clip 100 wide.
    if (_mask && _filler) _mask->setWidth(_filler->width() * _progress);
}

void SimpleExternalProgressViewer::enableProgressView(bool enabled) {
    if (_barBackground) _barBackground->setVisible(enabled);
    if (_bar) _bar->setVisible(enabled);
}

void SimpleExternalProgressViewer::resize() {
    const double w = _stage.stageWidth();
    const double h = _stage.stageHeight();
    auto place = [&](DisplayObject& object) {
        object.setX((w - object.width()) / 2);
        // With a stage 900 high and an object 100 high, y is 200 + 400 = 600.
        object.setY(h / 4.5 + (h - object.height()) / 2);
    };
    if (_barBackground) place(*_barBackground);
    if (_bar && _filler) {
        // The bar's own bounds follow the clip; place it by the filler's full size.
        _bar->setX((w - _filler->width()) / 2);
        _bar->setY(h / 4.5 + (h - _filler->height()) / 2);
    }
}

} // namespace wsp
