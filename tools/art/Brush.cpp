/*
 * Paints shaded shapes onto a canvas from signed distance functions that are negative inside. Each
 * routine derives its colours from position or from depth below the edge, and keeps no state
 * beyond the canvas. Later fills cover earlier ones, so the order of calls decides what stays
 * visible.
 */
#include "Brush.h"

#include <cmath>

namespace wsp::art::brush {

namespace {

// Outward unit normal of a distance field by central differences.
void normalOf(const sdf::D& shape, float x, float y, float& nx, float& ny) {
    const float e = 0.75f;
    // Dividing by 2e is unnecessary, since only the direction survives the normalising below.
    nx = shape(x + e, y) - shape(x - e, y);
    ny = shape(x, y + e) - shape(x, y - e);
    const float len = std::hypot(nx, ny);
    // Where the differences cancel, as at a circle's centre, a zero normal is returned instead of
    // dividing by almost nothing.
    if (len < 1e-5f) {
        nx = 0;
        ny = 0;
        return;
    }
    nx /= len;
    ny /= len;
}

} // namespace

void shadow(Canvas& c, const sdf::D& shape, float dy, float blur, float alpha) {
    c.fill(sdf::shift(shape, 0, dy), Rgba{0.05f, 0.03f, 0.1f, alpha}, blur);
}

// Fills the whole grown shape, so the body must be painted afterwards to leave just the rim.
void outline(Canvas& c, const sdf::D& shape, float width, Rgba colour) { c.fill(sdf::grow(shape, width), colour); }

void jewel(Canvas& c, const sdf::D& shape, Rgba base, float bevel) {
    // Light from the top left, towards the viewer.
    const float lx = -0.55f, ly = -0.7f;
    c.fill(shape, [&](float x, float y, float d) {
        if (d > -bevel) {
            float nx = 0, ny = 0;
            normalOf(shape, x, y, nx, ny);
            // The bevel slopes outward: lit where its normal faces the light.
            const float facing = -(nx * lx + ny * ly); // -1..1
            // Runs from 0 at the edge to 1 at full bevel depth; the dark ring is gone at 0.4, so 4
            // units in for a bevel of 10.
            const float depth = std::clamp(-d / bevel, 0.0f, 1.0f);
            Rgba col = shade(base, facing > 0 ? 0.55f * facing : 0.5f * facing);
            // The outermost pixel ring is darker so the edge reads against any background.
            return mix(shade(base, -0.45f), col, std::clamp(depth * 2.5f, 0.0f, 1.0f));
        }
        // Top face: a gentle diagonal gradient.
        const float t = std::clamp((x * 0.6f + y * 0.8f) / static_cast<float>(c.width() + c.height()) * 1.4f, 0.0f, 1.0f);
        // The gradient follows canvas position, not the shape: on a 100 by 100 canvas, (50, 50)
        // gives t = 0.49.
        return mix(shade(base, 0.22f), shade(base, -0.18f), t);
    });
}

void gloss(Canvas& c, const sdf::D& blob, const sdf::D& within, float alpha) {
    const sdf::D shape = sdf::intersect(blob, within);
    c.fill(shape, [&](float, float, float d) {
        // Opacity builds over 6 units of depth: 3 units in gives 0.675 of alpha.
        const float inner = std::clamp(-d / 6.0f, 0.0f, 1.0f);
        return Rgba{1, 1, 1, alpha * (0.35f + 0.65f * inner)};
    }, 1.5f);
}

void sparkle(Canvas& c, float x, float y, float size, float alpha) {
    const sdf::D star = sdf::polygon(sdf::star(x, y, size, size * 0.22f, 4, -sdf::PI / 2));
    c.fill(sdf::circle(x, y, size * 0.55f), [&](float px, float py, float) {
        const float r = std::hypot(px - x, py - y) / (size * 0.55f);
        return Rgba{1, 1, 1, alpha * 0.35f * (1 - r)};
    });
    c.fill(star, Rgba{1, 1, 1, alpha});
}

void vertical(Canvas& c, const sdf::D& shape, Rgba top, Rgba bottom, float y0, float y1) {
    // y0 and y1 must differ, as their difference is the divisor.
    c.fill(shape, [&](float, float y, float) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); });
}

void panel(Canvas& c, float x, float y, float w, float h, float radius, Rgba base, float outlineWidth) {
    const sdf::D body = sdf::box(x + w / 2, y + h / 2, w / 2, h / 2, radius);
    shadow(c, body, 3, 4, 0.3f);
    outline(c, body, outlineWidth, shade(base, -0.6f));
    vertical(c, body, shade(base, 0.25f), shade(base, -0.15f), y, y + h);
    // Lighter rim along the top edge, darker along the bottom.
    c.fill(sdf::intersect(sdf::ring(body, 1.5f), sdf::box(x + w / 2, y + h * 0.25f, w / 2 + 2, h * 0.25f)),
           withAlpha(shade(base, 0.6f), 0.8f));
    // Covers 0.6h to h, while the light rim ends at 0.5h, so the two never overlap.
    c.fill(sdf::intersect(sdf::ring(body, 1.5f), sdf::box(x + w / 2, y + h * 0.8f, w / 2 + 2, h * 0.2f)),
           withAlpha(shade(base, -0.35f), 0.8f));
}

} // namespace wsp::art::brush
