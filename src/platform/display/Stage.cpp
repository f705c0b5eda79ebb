/*
 * Keeps a stage size in its own units beside a viewport in window pixels, and converts between
 * them. fitToWindow derives the first from the second.
 */
#include "platform/display/Stage.h"

#include <cmath>

namespace wsp {

Stage::Stage(double width, double height)
    : _stageWidth(width), _stageHeight(height), _viewportWidth(static_cast<int>(std::lround(width))),
      _viewportHeight(static_cast<int>(std::lround(height))) {}

void Stage::setStageSize(double width, double height) {
    _stageWidth = width;
    _stageHeight = height;
}

void Stage::fitToWindow(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return; // minimised: keep the last size
    const double w = pixelWidth, h = pixelHeight;
    const bool landscape = w / h >= 1.0;
    const double dw = landscape ? kDesignLong : kDesignShort;
    const double dh = landscape ? kDesignShort : kDesignLong;
    // The tighter side gets the design length and the other grows. Were the design 1000 by 600, a
    // 2000 by 1000 window would give s = 0.6 and a stage of 1200 by 600.
    const double s = (w / h <= dw / dh) ? dw / w : dh / h;
    const double sw = std::floor(s * w + 0.5), sh = std::floor(s * h + 0.5);
    const bool changed = sw != _stageWidth || sh != _stageHeight || pixelWidth != _viewportWidth ||
                         pixelHeight != _viewportHeight;
    _stageWidth = sw;
    _stageHeight = sh;
    _viewportWidth = pixelWidth;
    _viewportHeight = pixelHeight;
    // Sent after the fields are stored, so listeners read the new size.
    if (changed) dispatchEventWith(RESIZE, false, Value::object({{"width", sw}, {"height", sh}}));
}

Matrix Stage::stageToPixels() const {
    // Avoids dividing by zero while the stage has no size.
    if (_stageWidth <= 0 || _stageHeight <= 0) return Matrix::identity();
    return Matrix::scaling(_viewportWidth / _stageWidth, _viewportHeight / _stageHeight);
}

Point Stage::windowToStage(double px, double py) const {
    return stageToPixels().inverted().transform({px, py});
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
    // Touches that hit no child land on the stage itself.
    return this;
}

} // namespace wsp
