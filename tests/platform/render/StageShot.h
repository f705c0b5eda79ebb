#pragma once

#include <filesystem>
#include <string>

#include "platform/display/Stage.h"
#include "platform/display/Painter.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/PngIO.h"

namespace wsp::test {

// Draws the stage once and keeps the frame as render-out/<name>.png, where the screenshots of
// every screen are looked at; returns the frame for the test's own checks.
inline PixelImage shootStage(IRenderBackend& backend, Stage& stage, const std::string& name) {
    Painter painter(backend);
    painter.drawFrame(stage);
    PixelImage shot = backend.readPixels();
#ifdef WISPENDALE_RENDER_OUT
    std::filesystem::create_directories(WISPENDALE_RENDER_OUT);
    savePng(shot, std::string(WISPENDALE_RENDER_OUT) + "/" + name + ".png");
#endif
    return shot;
}

} // namespace wsp::test
