#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/IRenderBackend.h"

namespace wsp {

// Window: an SDL window. Offscreen: no display, GL through SDL's offscreen driver (EGL).
// Software: SDL's software renderer into a surface, needs no video driver at all.
// Auto: headless, Offscreen when a GL context can be had, else Software.
enum class RenderBackendKind { Auto, Window, Offscreen, Software };

struct RenderBackendOptions {
    bool vsync = false;
    bool resizable = true;
    bool hiddenWindow = false;
};

// Null with `error` set when the backend cannot be made.
std::unique_ptr<IRenderBackend> createRenderBackend(RenderBackendKind kind, int width, int height,
                                                    const std::string& title = "Wispendale",
                                                    std::string* error = nullptr,
                                                    const RenderBackendOptions& options = {});

// "auto", "window", "offscreen", "software"; nullopt for anything else.
std::optional<RenderBackendKind> parseRenderBackendKind(std::string_view text);
const char* renderBackendKindName(RenderBackendKind kind);
// WISPENDALE_RENDER_BACKEND when it names a kind, else `fallback`.
RenderBackendKind renderBackendKindFromEnvironment(RenderBackendKind fallback);

} // namespace wsp
