#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/IRenderBackend.h"
#include "platform/texture/TextureAtlas.h"

namespace wsp {

// A small scene that exercises the display layer end to end: nested containers with alpha, a
// rotated image from an atlas, a tinted and stretched image, a mesh with vertex colours and a
// hidden object. The window shows it until the game's start-up exists, and the render tests
// check its pixels on every backend.
struct DisplayCheckScene {
    static constexpr std::uint32_t kBackground = 0x202020FF;

    std::shared_ptr<TextureAtlas> atlas;
    std::shared_ptr<Image> rotated;   // "split": red left half, blue right half; turned a quarter
    std::shared_ptr<Sprite> panel;    // alpha 0.5 around a scaled white quad
    std::shared_ptr<Image> tinted;    // "white", tinted orange and stretched to 64 x 64
    std::shared_ptr<Mesh> triangle;   // red, green and blue corners

    // Builds the scene on the stage of a 1024 x 650 window. Null atlas when the upload fails.
    static DisplayCheckScene build(Stage& stage, IRenderBackend& backend);
    // The atlas image: a 64 x 32 picture with the two regions.
    static PixelImage atlasImage();
};

} // namespace wsp
