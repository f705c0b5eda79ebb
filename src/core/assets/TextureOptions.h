#pragma once

namespace wsp {

// How a texture file becomes a texture: its content scale factor (pixels per point) and whether
// mip-maps are wanted (kept for callers; our backends draw without them).
struct TextureOptions {
    double scale = 1.0;
    bool mipMapping = false;
};

} // namespace wsp
