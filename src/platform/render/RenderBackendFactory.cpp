/*
 * Picks and builds the SDL backend for a requested kind, and turns kinds into text and back, also
 * for an environment variable. Auto tries the offscreen backend first and the software one after
 * it. The parser compares against the names the name function gives, so a new kind has to be added
 * both to that switch and to the parser's list.
 */
#include "platform/render/RenderBackendFactory.h"

#include <cstdlib>

#include "platform/render/SdlRenderBackend.h"

namespace wsp {

std::unique_ptr<IRenderBackend> createRenderBackend(RenderBackendKind kind, int width, int height,
                                                    const std::string& title, std::string* error,
                                                    const RenderBackendOptions& options) {
    std::string message;
    std::unique_ptr<IRenderBackend> backend;
    if (kind == RenderBackendKind::Auto) {
        backend = SdlRenderBackend::create(RenderBackendKind::Offscreen, width, height, title, options, message);
        if (!backend) {
            // Kept apart from `message`, so when both attempts fail the caller reads both reasons.
            std::string softwareError;
            backend = SdlRenderBackend::create(RenderBackendKind::Software, width, height, title, options,
                                               softwareError);
            if (!backend) message = "offscreen: " + message + "; software: " + softwareError;
        }
    } else {
        backend = SdlRenderBackend::create(kind, width, height, title, options, message);
    }
    // Written on failure alone: on success the caller's string keeps what it held.
    if (!backend && error) *error = message;
    return backend;
}

std::optional<RenderBackendKind> parseRenderBackendKind(std::string_view text) {
    for (RenderBackendKind kind : {RenderBackendKind::Auto, RenderBackendKind::Window, RenderBackendKind::Offscreen,
                                   RenderBackendKind::Software})
        if (text == renderBackendKindName(kind)) return kind;
    return std::nullopt;
}

const char* renderBackendKindName(RenderBackendKind kind) {
    switch (kind) {
    case RenderBackendKind::Auto: return "auto";
    case RenderBackendKind::Window: return "window";
    case RenderBackendKind::Offscreen: return "offscreen";
    case RenderBackendKind::Software: return "software";
    }
    // Reached by a value outside the enum, such as one cast from an integer.
    return "unknown";
}

RenderBackendKind renderBackendKindFromEnvironment(RenderBackendKind fallback) {
    const char* value = std::getenv("WISPENDALE_RENDER_BACKEND");
    if (!value) return fallback;
    return parseRenderBackendKind(value).value_or(fallback);
}

} // namespace wsp
