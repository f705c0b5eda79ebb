#pragma once

#include "platform/render/IRenderBackend.h"

namespace wsp {

// One decoded picture: RGBA at the video's size, and when it is due, in milliseconds from the
// first picture.
struct VideoFrame {
    PixelImage image;
    double timeMs = 0;
};

} // namespace wsp
