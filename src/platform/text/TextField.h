#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/display/DisplayObject.h"
#include "platform/display/Mesh.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextMarkup.h"

namespace wsp {

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Center, Bottom };
// Which sides of the box follow the text instead of the set size.
enum class TextAutoSize : std::uint8_t { None, Horizontal, Vertical, Both };

// A text drawn with a bitmap font inside a box of the set width and height: size in pixels,
// colour, alignment, word wrap, leading, optional inline colour markup (see TextMarkup), auto
// size and shrink-to-fit (autoScale: the size steps down by whole pixels until the text fits
// the box or reaches 1 px). Glyphs are one mesh in one draw call; the layout is recomputed
// only when something changed. Bounds and touches cover the box; textBounds() covers the drawn
// glyphs. Characters the font lacks are skipped; a word longer than the box stays whole on its
// own line (shrink-to-fit is the remedy).
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = {}, BitmapFontPtr font = nullptr, double size = 0,
              std::uint32_t color = 0xFFFFFF);

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const BitmapFontPtr& font() const { return _font; }
    void setFont(BitmapFontPtr font);
    // 0 means the font's own size.
    double fontSize() const { return _size; }
    void setFontSize(double size);
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb);
    HAlign hAlign() const { return _hAlign; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return _vAlign; }
    void setVAlign(VAlign a);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool on);
    bool isHtmlText() const { return _markup; }
    void setHtmlText(bool on);
    TextAutoSize autoSize() const { return _autoSize; }
    void setAutoSize(TextAutoSize mode);
    bool autoScale() const { return _autoScale; }
    void setAutoScale(bool on);
    double leading() const { return _leading; }
    void setLeading(double px);

    // The box; with auto size the followed sides are the text's size.
    double boxWidth() const;
    double boxHeight() const;
    // Sets the box (not the scale, unlike width/height).
    void setSize(double width, double height);

    int numLines() const;
    // The drawn glyphs' rectangle in the field's space; empty (at the alignment point) for no text.
    Rectangle textBounds() const;
    // The size actually drawn: fontSize, or less after shrink-to-fit.
    double drawnSize() const;

    // Carets, by index into the field's characters (the text's code points when markup is off;
    // indexes are clamped to 0..count): the top left of a caret standing before that character
    // in the field's space, and the line it is on. An index at a wrap is at the next line's start.
    Point caretPosition(int index) const;
    int caretLine(int index) const;
    // A caret's height: the drawn line height.
    double caretHeight() const;
    // The index of the caret nearest a point: on the line under it, the closest stop.
    int caretIndexAt(Point local) const;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;

protected:
    bool hitTestLocal(Point p) const override;

private:
    struct CaretStop {
        double x = 0, y = 0;
        int line = 0;
    };
    void invalidate() { _dirty = true; }
    void update() const;

    std::string _text;
    BitmapFontPtr _font;
    double _size = 0;
    std::uint32_t _color = 0xFFFFFF;
    HAlign _hAlign = HAlign::Center;
    VAlign _vAlign = VAlign::Center;
    bool _wordWrap = true;
    bool _markup = false;
    TextAutoSize _autoSize = TextAutoSize::None;
    bool _autoScale = false;
    double _leading = 0;
    double _width = 0, _height = 0;

    mutable bool _dirty = true;
    mutable Mesh _mesh;
    mutable int _lines = 0;
    mutable double _drawnSize = 0;
    mutable double _boxW = 0, _boxH = 0;
    mutable Rectangle _textBounds;
    mutable std::vector<CaretStop> _carets{CaretStop{}}; // never empty
    mutable double _lineHeight = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace wsp
