#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/texture/Texture.h"

namespace wsp {

class Image;

// The launch picture fitted to the stage so that all of it stays in view: the art is portrait,
// with the gems at the top and the meadow at the bottom. On a stage narrower than the picture it
// covers the stage (only the sides are cut); on a wider one it is shown at full height, centred,
// and the bands beside it repeat its outermost columns, stretched: the sky, the hills and the
// meadow are horizontal bands, so they run on to the edges instead of the picture being cropped
// top and bottom. Without a texture it draws nothing.
class LaunchArt : public Sprite {
public:
    explicit LaunchArt(TexturePtr texture);

    // Lays the art out over a stage of that size, from (0, 0).
    void fit(double stageWidth, double stageHeight);
    const TexturePtr& texture() const { return _texture; }

private:
    TexturePtr _texture;
    std::shared_ptr<Image> _picture;
    std::shared_ptr<Image> _left;
    std::shared_ptr<Image> _right;
};

} // namespace wsp
