/*
 * Gives the render tests their backend, their input and their way of comparing. makeBackendOrSkip
 * either returns a backend or fills in the reason to skip; QuadBatch and solidImage build geometry
 * and textures; pixelAt and near turn a frame read back into a readable pass or failure. The
 * functions are inline so that several test sources can include them.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/IRenderBackend.h"
#include "platform/render/RenderBackendFactory.h"

namespace wsp::test {

// The window kind runs only when WISPENDALE_RENDER_BACKEND=window (the Xvfb test sets it); the
// offscreen kind is skipped where no GL context can be had. Software must always work.
inline std::unique_ptr<IRenderBackend> makeBackendOrSkip(RenderBackendKind kind, int width, int height,
                                                         std::string& skipReason) {
    if (kind == RenderBackendKind::Window) {
        const char* wanted = std::getenv("WISPENDALE_RENDER_BACKEND");
        // getenv gives null for an unset variable, which must be ruled out before a string is
        // built from it.
        if (!wanted || std::string(wanted) != "window") {
            skipReason = "window backend runs only with WISPENDALE_RENDER_BACKEND=window";
            return nullptr;
        }
    }
    std::string error;
    RenderBackendOptions options;
    auto backend = createRenderBackend(kind, width, height, "render test", &error, options);
    if (!backend) {
        // ADD_FAILURE records the failure without leaving the function, so the test still counts
        // as failed when the caller goes on to skip.
        if (kind == RenderBackendKind::Software) ADD_FAILURE() << "software backend must always work: " << error;
        skipReason = std::string(renderBackendKindName(kind)) + " backend unavailable: " + error;
    }
    return backend;
}

struct Rgba {
    int r, g, b, a;
};

inline Rgba pixelAt(const PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The tolerance applies to each channel separately, alpha included. With 3, rounding 177.8 down or
// up both pass, but a channel off by 4 fails.
inline ::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << "," << actual.g << "," << actual.b << ","
                                         << actual.a << ") expected (" << expected.r << "," << expected.g << ","
                                         << expected.b << "," << expected.a << ")";
}

// An axis-aligned quad as two indexed triangles, texture coordinates covering the whole texture.
struct QuadBatch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void add(float x0, float y0, float x1, float y1, Rgba c) {
        const int base = static_cast<int>(vertices.size());
        auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
        // Corner order is top left, top right, bottom left, bottom right; tests that edit single
        // vertices depend on it.
        for (auto [x, y, u, v] : {std::array<float, 4>{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1}})
            vertices.push_back({x, y, u8(c.r), u8(c.g), u8(c.b), u8(c.a), u, v});
        // Indices are offset by the vertices already there, so a second quad gets 4, 5, 6, 6, 5,
        // 7.
        for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(base + i);
    }
};

inline PixelImage solidImage(int width, int height, Rgba c) {
    PixelImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        for (int v : {c.r, c.g, c.b, c.a}) image.rgba.push_back(static_cast<std::uint8_t>(v));
    return image;
}

} // namespace wsp::test
