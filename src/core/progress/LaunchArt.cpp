#include "core/progress/LaunchArt.h"

#include <algorithm>

#include "platform/display/Image.h"

namespace wsp {

LaunchArt::LaunchArt(TexturePtr texture) : _texture(std::move(texture)) {
    setName("launch_art");
    setTouchable(false);
    if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return;
    const double w = _texture->width(), h = _texture->height();
    // One column in from each edge, so the sampled colour is the picture's own.
    const double column = std::min(1.0, w / 2);
    _left = std::make_shared<Image>(Texture::fromTexture(_texture, Rectangle{0, 0, column, h}));
    _right = std::make_shared<Image>(Texture::fromTexture(_texture, Rectangle{w - column, 0, column, h}));
    _picture = std::make_shared<Image>(_texture);
    addChild(_left);
    addChild(_right);
    addChild(_picture);
}

void LaunchArt::fit(double stageWidth, double stageHeight) {
    if (!_picture) return;
    const double w = _texture->width(), h = _texture->height();
    const double cover = std::max(stageWidth / w, stageHeight / h);
    const double fullHeight = stageHeight / h;
    // Wider than the picture: full height, bands at the sides. Else cover, cutting the sides.
    const double scale = stageWidth / stageHeight > w / h ? fullHeight : cover;
    _picture->setScale(scale);
    const double x = (stageWidth - w * scale) / 2;
    _picture->setPosition(x, (stageHeight - h * scale) / 2);
    const bool bands = x > 0;
    _left->setVisible(bands);
    _right->setVisible(bands);
    if (!bands) return;
    const double column = _left->texture()->width();
    // A hair of overlap under the picture, so no seam shows at fractional positions.
    _left->setScaleX((x + 1) / column);
    _left->setScaleY(scale);
    _left->setPosition(0, 0);
    _right->setScaleX((x + 1) / column);
    _right->setScaleY(scale);
    _right->setPosition(stageWidth - x - 1, 0);
}

} // namespace wsp
