#pragma once

#include <string>

#include "Canvas.h"

namespace wsp::art {

// Draws short texts (titles, digits, button captions) with a TTF from the system's font packages,
// in a fill colour with a round outline. The face is opened once; a missing font is an error the
// program reports, since a pack without its captions is not a pack.
class TextPainter {
public:
    explicit TextPainter(const std::string& ttf);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Width in pixels of the text at that size.
    float measure(const std::string& text, int pixels);
    // Draws the text centred on (cx, baseline y); `outline` 0 draws none.
    void draw(Canvas& c, const std::string& text, float cx, float y, int pixels, Rgba top, Rgba bottom, Rgba outlineColour,
              float outline);
    // One digit or short number on its own canvas.
    Canvas label(const std::string& text, int pixels, Rgba fill, Rgba outlineColour);

private:
    struct Impl;
    Impl* _impl;
};

} // namespace wsp::art
