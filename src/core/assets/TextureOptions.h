#pragma once

namespace wsp {

// How a texture file becomes a texture: its content scale factor (pixels per point), whether
// mip-maps are wanted and whether its colours count as premultiplied by alpha (both kept for
// callers; our backends draw without mip-maps and upload every PNG the same way).
struct TextureOptions {
    double scale = 1.0;
    bool mipMapping = false;
    bool premultipliedAlpha = true;
};

} // namespace wsp
