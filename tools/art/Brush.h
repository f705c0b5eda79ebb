#pragma once

#include "Canvas.h"
#include "Sdf.h"

// The few looks every picture is made of: soft shadows, bevelled jewel bodies lit from the top
// left, glossy highlights, sparkles and outlined flat panels. Keeping them in one place keeps the
// light direction and outline weight the same across chips, covers and windows.
namespace wsp::art::brush {

// Soft drop shadow of a shape, offset down.
void shadow(Canvas& c, const sdf::D& shape, float dy, float blur, float alpha = 0.35f);
// Dark outline of the given width around the shape (drawn under the body).
void outline(Canvas& c, const sdf::D& shape, float width, Rgba colour);
// Jewel body: flat top face with a diagonal gradient and a lit bevel of `bevel` pixels.
void jewel(Canvas& c, const sdf::D& shape, Rgba base, float bevel);
// Glossy highlight: a white blob inside `within`, brightest at its top.
void gloss(Canvas& c, const sdf::D& blob, const sdf::D& within, float alpha = 0.6f);
// Four-pointed sparkle.
void sparkle(Canvas& c, float x, float y, float size, float alpha = 0.95f);
// Vertical gradient fill from `top` to `bottom` over the rows y0..y1.
void vertical(Canvas& c, const sdf::D& shape, Rgba top, Rgba bottom, float y0, float y1);
// A rounded panel with outline, body gradient and a lighter rim on top (windows, buttons).
void panel(Canvas& c, float x, float y, float w, float h, float radius, Rgba base, float outlineWidth = 3);

} // namespace wsp::art::brush
