#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/events/EventDispatcher.h"
#include "platform/text/TextField.h"

namespace wsp {

class Clipboard;
class Stage;

// A multi-line text box the player types into, drawn with a bitmap font inside its box (word
// wrap, top left, scrolled so the caret stays in view, clipped to the box).
// Focus: a touch that begins on the input focuses it and puts the caret at the touched place; a
// touch beginning anywhere else on the stage, another input taking the focus (one per stage),
// or leaving the stage takes it away. setFocus() focuses it from code while it is on a stage.
// While focused it reads the stage's "textInput" events (typed text) and "keyDown" events:
// Backspace, Delete, Enter and the keypad Enter (a new line), the arrows, Home and End,
// Ctrl+C (copies the whole text: there is no selection) and Ctrl+V (pastes at the caret).
// Every "keyDown" is dispatched on the input first, before it is handled, so a listener can act
// on Enter and take the text as it was.
// Events: "change" after every edit by the player (not after setText), "focusIn", "focusOut".
// Control characters are dropped from typed and pasted text (line breaks become "\n", tabs
// spaces); malformed UTF-8 becomes U+FFFD; the text never grows beyond kMaxLength code points,
// the rest of an insertion is dropped.
class TextInput : public DisplayObject {
public:
    static constexpr const char* CHANGE = "change";
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    // On the stage, when an input takes the keyboard, so the one that had it lets go.
    static constexpr const char* STAGE_FOCUS = "textInputFocus";
    static constexpr int kMaxLength = 65536;
    // The caret blinks with this half period, and shows at once after an edit or a move.
    static constexpr double kBlinkSeconds = 0.5;

    TextInput(double width, double height, BitmapFontPtr font, double size = 0, std::uint32_t color = 0xFFFFFF);
    ~TextInput() override;

    // UTF-8.
    std::string text() const;
    // Replaces the text and puts the caret at its end; no "change" event.
    void setText(std::string_view utf8);
    int length() const { return static_cast<int>(_chars.size()); }
    // In code points, 0..length.
    int caretIndex() const { return _caret; }
    void setCaretIndex(int index);

    bool hasFocus() const { return _focused; }
    // False when the input is not on a stage (it cannot hear keys there).
    bool setFocus();
    void clearFocus();

    // Shared by default with every input that is given none (the system clipboard while SDL's
    // video runs); null turns copy and paste off.
    void setClipboard(std::shared_ptr<Clipboard> clipboard) { _clipboard = std::move(clipboard); }

    const TextField& textField() const { return _field; }
    void setFont(BitmapFontPtr font);
    void setFontSize(double size);
    void setColor(std::uint32_t rgb);
    void setSize(double width, double height);
    double boxWidth() const { return _field.boxWidth(); }
    double boxHeight() const { return _field.boxHeight(); }
    // How far the text is scrolled up to keep the caret in the box.
    double scrollY() const { return _scrollY; }
    // Whether the caret is drawn now.
    bool caretShown() const { return _focused && _blinkOn; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;
    void dispose() override;

protected:
    bool hitTestLocal(Point p) const override;

private:
    struct StageListener {
        std::string type;
        ListenerId id;
    };
    void onKeyDown(const Event& event);
    void insert(std::string_view utf8);
    void erase(int from, int to);
    void edited();
    void moveCaret(int index);
    void refresh();
    void detachFromStage();

    TextField _field;
    Quad _caretMark;
    std::vector<char32_t> _chars;
    int _caret = 0;
    double _scrollY = 0;
    bool _focused = false;
    bool _blinkOn = true;
    double _blinkTime = 0;
    std::shared_ptr<Clipboard> _clipboard;
    std::weak_ptr<DisplayObject> _stage;
    std::vector<StageListener> _stageListeners;
};

using TextInputPtr = std::shared_ptr<TextInput>;

} // namespace wsp
