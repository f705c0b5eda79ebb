/*
 * Lays out styled text with a bitmap font and keeps the result as a mesh, a box, text bounds and
 * caret stops. Setters call invalidate(); the layout getters, caret queries, hit test and render()
 * first call update(), which does nothing unless _dirty is set. update() parses the text, has
 * breakLines() form lines at a trial size, then places glyphs and carets line by line. Caret
 * indexes count parsed characters, not bytes of the text, and run from 0 to one past the end.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/display/Painter.h"

namespace wsp {

namespace {

// A character with its index among the parsed characters, so carets can be placed by index.
struct LaidChar {
    char32_t code = 0;
    std::uint32_t color = 0xFFFFFF;
    int source = 0;
};

// One laid-out line. A line ended by wrapping keeps end at -1, so update() knows that no line
// break belongs to it.
struct Line {
    std::vector<LaidChar> chars;
    double width = 0;
    int start = 0; // the caret index at the line's start
    int end = -1;  // for a paragraph's last line: the index of its line break (or the text's end)
};

// A character without a glyph adds nothing and leaves prev alone, so kerning applies across it.
// update() moves its pen by the same rule; if the two differed, centred and right-aligned lines
// would be misplaced.
double advance(const BitmapFont& font, const std::vector<LaidChar>& chars, double scale) {
    double w = 0;
    char32_t prev = 0;
    for (const LaidChar& c : chars) {
        if (const BitmapGlyph* g = font.glyph(c.code)) {
            w += (g->xAdvance + (prev ? font.kerning(prev, c.code) : 0)) * scale;
            prev = c.code;
        }
    }
    return w;
}

// Greedy word wrap: words are split at spaces, a line breaks before the word that would cross
// the width; explicit newlines always break.
std::vector<Line> breakLines(const BitmapFont& font, const std::vector<StyledChar>& text, double scale, double maxWidth,
                             bool wrap) {
    std::vector<Line> lines;
    std::vector<LaidChar> paragraph;
    int paragraphStart = 0;
    // Turns the collected paragraph into lines. For "ab\ncd" the terminator is 2 in the first call
    // and 5, the text's length, in the last. An empty paragraph still gives one empty line, so
    // blank lines keep their height.
    auto flushParagraph = [&](int terminator) {
        Line line;
        line.start = paragraphStart;
        std::vector<LaidChar> word;
        auto place = [&]() {
            if (word.empty()) return;
            // The joined line is measured as a whole, so kerning at the joint counts, and a word
            // includes its trailing space. With 10 units per character and a width of 100, "aaaa
            // bbbb " is exactly 100 and stays. Adding "cc" would make 120, so "cc" starts a new
            // line at index 10, and the first line drops its last space and becomes 90 wide.
            std::vector<LaidChar> candidate = line.chars;
            candidate.insert(candidate.end(), word.begin(), word.end());
            const double w = advance(font, candidate, scale);
            // An empty line takes any word, so a word wider than the field stands uncut on a line
            // of its own.
            if (wrap && !line.chars.empty() && w > maxWidth) {
                // Drop the space the break replaces.
                if (!line.chars.empty() && line.chars.back().code == U' ') line.chars.pop_back();
                line.width = advance(font, line.chars, scale);
                lines.push_back(std::move(line));
                line = Line{};
                line.chars = word;
                line.start = word.front().source;
            } else {
                line.chars = std::move(candidate);
            }
            word.clear();
        };
        for (const LaidChar& c : paragraph) {
            word.push_back(c);
            if (c.code == U' ') place();
        }
        place();
        line.width = advance(font, line.chars, scale);
        line.end = terminator;
        lines.push_back(std::move(line));
        paragraph.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const StyledChar& c = text[i];
        // Indexes count line breaks and carriage returns too, although neither enters a line, so
        // each still has its own caret place.
        const int index = static_cast<int>(i);
        if (c.code == U'\n') {
            flushParagraph(index);
            paragraphStart = index + 1;
        } else if (c.code != U'\r') {
            paragraph.push_back({c.code, c.color, index});
        }
    }
    flushParagraph(static_cast<int>(text.size()));
    return lines;
}

} // namespace

TextField::TextField(double width, double height, std::string text, BitmapFontPtr font, double size,
                     std::uint32_t color)
    : _text(std::move(text)), _font(std::move(font)), _size(size), _color(color), _width(width), _height(height) {}

void TextField::setText(std::string text) {
    // An equal text keeps the present layout.
    if (text == _text) return;
    _text = std::move(text);
    invalidate();
}
void TextField::setFont(BitmapFontPtr font) {
    _font = std::move(font);
    invalidate();
}
void TextField::setFontSize(double size) {
    _size = size;
    invalidate();
}
void TextField::setColor(std::uint32_t rgb) {
    _color = rgb & 0xFFFFFF;
    invalidate();
}
void TextField::setHAlign(HAlign a) {
    _hAlign = a;
    invalidate();
}
void TextField::setVAlign(VAlign a) {
    _vAlign = a;
    invalidate();
}
void TextField::setWordWrap(bool on) {
    _wordWrap = on;
    invalidate();
}
void TextField::setHtmlText(bool on) {
    _markup = on;
    invalidate();
}
void TextField::setAutoSize(TextAutoSize mode) {
    _autoSize = mode;
    invalidate();
}
void TextField::setAutoScale(bool on) {
    _autoScale = on;
    invalidate();
}
void TextField::setLeading(double px) {
    _leading = px;
    invalidate();
}
void TextField::setSize(double width, double height) {
    // Negative, infinite and NaN sizes become 0, which keeps the layout's arithmetic finite.
    _width = std::isfinite(width) ? std::max(0.0, width) : 0.0;
    _height = std::isfinite(height) ? std::max(0.0, height) : 0.0;
    invalidate();
}

double TextField::boxWidth() const {
    update();
    return _boxW;
}
double TextField::boxHeight() const {
    update();
    return _boxH;
}
int TextField::numLines() const {
    update();
    return _lines;
}
Rectangle TextField::textBounds() const {
    update();
    return _textBounds;
}
double TextField::drawnSize() const {
    update();
    return _drawnSize;
}

void TextField::update() const {
    if (!_dirty) return;
    _dirty = false;
    std::vector<MeshVertex> verts;
    std::vector<int> idx;
    _lines = 0;
    _boxW = _width;
    _boxH = _height;
    _carets.clear();
    _lineHeight = 0;
    if (!_font) {
        _drawnSize = _size;
        _textBounds = {};
        _mesh.setGeometry({}, {});
        // Caret queries clamp their index to the last entry of _carets, so there must be one stop
        // even without a font.
        _carets.push_back({0, 0, 0});
        return;
    }
    const BitmapFont& font = *_font;
    const bool followW = _autoSize == TextAutoSize::Horizontal || _autoSize == TextAutoSize::Both;
    const bool followH = _autoSize == TextAutoSize::Vertical || _autoSize == TextAutoSize::Both;
    // When the width follows the text there is no fixed edge to wrap at.
    const bool wrap = _wordWrap && !followW;
    const std::vector<StyledChar> styled = TextMarkup::parse(_text, _color, _markup);

    // A size of zero or less means the font's own size, hence a scale of 1.
    double size = _size > 0 ? _size : font.size();
    std::vector<Line> lines;
    double textW = 0, textH = 0;
    // Without auto scale one pass is enough. With it, the lines are broken anew at each size,
    // since smaller glyphs move the wraps. The size falls by 1 until the text fits or 1 is
    // reached: 12.5, 11.5 and so on to 1.5, then 1.
    while (true) {
        const double scale = size / font.size();
        lines = breakLines(font, styled, scale, _width, wrap);
        textW = 0;
        for (const Line& l : lines) textW = std::max(textW, l.width);
        const double lineH = font.lineHeight() * scale;
        // Leading lies between lines and is not scaled: 3 lines of 20 with a leading of 2 are 64
        // high.
        textH = lines.size() * lineH + (lines.size() > 1 ? (lines.size() - 1) * _leading : 0.0);
        // A direction in which the box follows the text counts as fitting. The small tolerance
        // keeps a rounding error from costing a whole size step.
        const bool fits = (followW || textW <= _width + 1e-9) && (followH || textH <= _height + 1e-9);
        if (!_autoScale || fits || size <= 1) break;
        size = std::max(1.0, size - 1);
    }
    _drawnSize = size;
    _lines = static_cast<int>(lines.size());
    if (followW) _boxW = textW;
    if (followH) _boxH = textH;

    const double scale = size / font.size();
    const double lineH = font.lineHeight() * scale;
    // Text taller than the box gives a negative top when centred or set to the bottom: 64 in a box
    // of 40, centred, starts at -12 and sticks out equally above and below.
    const double top = _vAlign == VAlign::Top ? 0 : _vAlign == VAlign::Center ? (_boxH - textH) / 2 : _boxH - textH;
    const double texW = font.texture()->width(), texH = font.texture()->height();
    _lineHeight = lineH;
    // One caret stop per character index and one past the end; a later line overwrites the end
    // of an earlier one, so an index at a wrap sits at the start of the next line.
    std::vector<std::optional<CaretStop>> stops(styled.size() + 1);
    BoundsBuilder bounds;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        double pen = _hAlign == HAlign::Left ? 0 : _hAlign == HAlign::Center ? (_boxW - line.width) / 2 : _boxW - line.width;
        const double y = top + li * (lineH + _leading);
        const int lineNo = static_cast<int>(li);
        char32_t prev = 0;
        for (const LaidChar& c : line.chars) {
            const BitmapGlyph* g = font.glyph(c.code);
            if (!g) {
                // A character the font lacks draws nothing and takes no room, but still gets a
                // stop at the current pen position.
                stops[static_cast<std::size_t>(c.source)] = CaretStop{pen, y, lineNo};
                continue;
            }
            // Kerning is applied before the stop is stored, so the caret stands where the glyph's
            // own placement begins.
            if (prev) pen += font.kerning(prev, c.code) * scale;
            prev = c.code;
            stops[static_cast<std::size_t>(c.source)] = CaretStop{pen, y, lineNo};
            // A glyph without area gets no quad, yet the pen still advances below.
            if (g->width > 0 && g->height > 0) {
                const float x0 = static_cast<float>(pen + g->xOffset * scale);
                const float y0 = static_cast<float>(y + g->yOffset * scale);
                const float x1 = x0 + static_cast<float>(g->width * scale);
                const float y1 = y0 + static_cast<float>(g->height * scale);
                const float u0 = static_cast<float>(g->x / texW), v0 = static_cast<float>(g->y / texH);
                const float u1 = static_cast<float>((g->x + g->width) / texW);
                const float v1 = static_cast<float>((g->y + g->height) / texH);
                // Corners go in as top left, top right, bottom left, bottom right, and the two
                // triangles share a diagonal. The second quad, with base 4, uses 4, 5, 6 and 5, 7,
                // 6.
                const int base = static_cast<int>(verts.size());
                verts.push_back({x0, y0, u0, v0, c.color, 1});
                verts.push_back({x1, y0, u1, v0, c.color, 1});
                verts.push_back({x0, y1, u0, v1, c.color, 1});
                verts.push_back({x1, y1, u1, v1, c.color, 1});
                idx.insert(idx.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
                bounds.add(Rectangle{x0, y0, x1 - x0, y1 - y0});
            }
            pen += g->xAdvance * scale;
        }
        // The end of the line: after its last character, and up to its line break, so
        // characters never drawn there (a carriage return) stay on it.
        const int from = line.chars.empty() ? line.start : line.chars.back().source + 1;
        // A wrapped line has end -1, so to equals from and one stop is set, at the space the break
        // dropped. In "a\r\nb" the first line runs from 1 to 2, which puts both the carriage
        // return and the line break after the a.
        const int to = std::max(from, line.end);
        for (int i = std::max(0, from); i <= to && static_cast<std::size_t>(i) < stops.size(); ++i) {
            stops[static_cast<std::size_t>(i)] = CaretStop{pen, y, lineNo};
        }
    }
    // Anything left without a stop (a carriage return inside a line) shares the next one.
    _carets.assign(stops.size(), CaretStop{});
    std::optional<CaretStop> next;
    // Going backwards, next holds the nearest later stop: in "a\rb", index 1 takes the position of
    // the b.
    for (std::size_t i = stops.size(); i-- > 0;) {
        if (stops[i]) next = stops[i];
        _carets[i] = next.value_or(CaretStop{0, top, 0});
    }
    _textBounds = bounds.result({_hAlign == HAlign::Left ? 0 : _hAlign == HAlign::Center ? _boxW / 2 : _boxW, top});
    _mesh.setTexture(font.texture());
    _mesh.setGeometry(std::move(verts), std::move(idx));
}

Point TextField::caretPosition(int index) const {
    update();
    // Out-of-range indexes are clamped: a text of 3 characters has 4 stops, so 10 becomes 3 and -1
    // becomes 0. The y given is the top of the caret's line.
    const CaretStop& c = _carets[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_carets.size()) - 1))];
    return {c.x, c.y};
}

int TextField::caretLine(int index) const {
    update();
    return _carets[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_carets.size()) - 1))].line;
}

double TextField::caretHeight() const {
    update();
    return _lineHeight;
}

int TextField::caretIndexAt(Point local) const {
    update();
    // The line under the point (clamped to the first and last), then the closest stop on it.
    int line = 0;
    for (const CaretStop& c : _carets) {
        if (local.y >= c.y) line = std::max(line, c.line);
    }
    int best = static_cast<int>(_carets.size()) - 1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < _carets.size(); ++i) {
        if (_carets[i].line != line) continue;
        const double d = std::abs(_carets[i].x - local.x);
        // The comparison is strict, so of several stops equally near, the lowest index wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    update();
    // All four corners are transformed, because under rotation any of them can be the outermost.
    // The bounds are those of the box, not of the drawn glyphs.
    const Matrix m = getTransformationMatrix(targetSpace);
    BoundsBuilder b;
    b.add(m.transform({0, 0}));
    b.add(m.transform({_boxW, 0}));
    b.add(m.transform({0, _boxH}));
    b.add(m.transform({_boxW, _boxH}));
    return b.result();
}

bool TextField::hitTestLocal(Point p) const {
    update();
    // Right and bottom edges are outside: in a box 100 wide, x 99.9 hits and 100 misses, so two
    // boxes side by side do not both claim their common edge.
    return p.x >= 0 && p.y >= 0 && p.x < _boxW && p.y < _boxH;
}

void TextField::render(Painter& painter) {
    // The mesh may predate the last setter call, so the layout is brought up to date before it is
    // drawn.
    update();
    painter.batchMesh(_mesh);
}

} // namespace wsp
