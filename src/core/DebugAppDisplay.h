#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/BitmapFont.h"

namespace wsp {

class Button;
class Clipboard;
class DisplayObjectContainer;
class Quad;
class TextField;

// The debug text overlay of debug builds: error and check texts in red on black, kept above
// everything the game draws. A tap copies the whole text to the clipboard and takes the overlay
// away, so the next text starts a fresh one. One per application, held by whoever shows texts.
class DebugAppDisplay {
public:
    static constexpr std::uint32_t TEXT_COLOR = 0xFF0000;
    static constexpr double FONT_SIZE = 18;

    DebugAppDisplay(DisplayObjectContainer& stage, BitmapFontPtr font, std::shared_ptr<Clipboard> clipboard);
    ~DebugAppDisplay();
    DebugAppDisplay(const DebugAppDisplay&) = delete;
    DebugAppDisplay& operator=(const DebugAppDisplay&) = delete;

    // With add the text and a line break go after what is shown; without, they replace it.
    // Shown on top of the stage, or inside container when one is given.
    void showNativeText(const std::string& text, DisplayObjectContainer* container = nullptr, bool add = true);

    // What the overlay shows; empty while none is up.
    const std::string& text() const { return _text; }
    std::shared_ptr<Button> overlay() const { return _overlay; }

private:
    void make();
    void removeOverlay();

    DisplayObjectContainer& _stage;
    BitmapFontPtr _font;
    std::shared_ptr<Clipboard> _clipboard;
    std::shared_ptr<Button> _overlay;
    std::shared_ptr<Button> _retired;
    std::shared_ptr<Quad> _ground;
    std::shared_ptr<TextField> _field;
    std::string _text;
};

} // namespace wsp
