/*
 * Drives a text input with the key, text, touch and frame events a stage receives, then checks its
 * text, caret, focus and drawn pixels. The main fixture sends those events through small helpers
 * and records the change and focus events that come back. Reading that record also empties it, so
 * a test clears it before the step it wants to measure. A second fixture renders the input to see
 * the caret, its blinking and the scrolling.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/native/Clipboard.h"
#include "platform/support/HeadlessRender.h"
#include "platform/text/TextInput.h"

namespace wsp {
namespace {

// Glyphs 8 x 10 at (1, 1) from the pen, 10 px advance, 12 px lines. Its texture has no pixels,
// so glyphs are drawn as solid boxes of the text colour.
BitmapFontPtr fixedFont() {
    std::string json = R"({"face":"fixed","size":10,"lineHeight":12,"baseline":10,"glyphs":[)";
    for (int c = 32; c < 127; ++c) {
        json += "[" + std::to_string(c) + ",0,0," + (c == 32 ? "0,0" : "8,10") + ",1,1,10]";
        if (c < 126) json += ",";
    }
    // Adds é (233) and the replacement character U+FFFD (65533), which the tests below type. The
    // loop leaves no comma after its last entry, so this part starts with one.
    json += R"(,[233,0,0,8,10,1,1,10],[65533,0,0,8,10,1,1,10]]})";
    return BitmapFont::fromMetrics(Texture::withSize(16, 16), json);
}

// An input of 100 x 36 (three lines) at (10, 10) on a 200 x 100 stage, with its own clipboard.
class TextInputTest : public ::testing::Test {
protected:
    // The touch processor is built on the stage, so the stage has to be declared, and thus
    // created, before it.
    TextInputTest() : stage(std::make_shared<Stage>(200, 100)), touches(*stage) {
        input = std::make_shared<TextInput>(100, 36, fixedFont());
        input->setPosition(10, 10);
        input->setClipboard(clipboard);
        stage->addChild(input);
        for (const char* type : {TextInput::CHANGE, TextInput::FOCUS_IN, TextInput::FOCUS_OUT}) {
            input->addEventListener(type, [this, type](const Event&) { events.push_back(type); });
        }
    }
    // Sent to the stage and not to the input, so a key has an effect only if the input is
    // listening there, which it does while focused.
    void key(int code, bool ctrl = false) {
        stage->dispatchEventWith("keyDown", false, Value::object({{"keyCode", code}, {"ctrlKey", ctrl}}));
    }
    void type(const std::string& text) {
        stage->dispatchEventWith("textInput", false, Value::object({{"text", text}}));
    }
    // A press and release at one spot. The clock then moves on, so successive taps carry different
    // times.
    void tap(double x, double y) {
        touches.pointer(0, TouchPhase::Began, x, y, time);
        touches.pointer(0, TouchPhase::Ended, x, y, time);
        time += 1;
    }
    std::vector<std::string> takeEvents() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    std::shared_ptr<Stage> stage;
    TouchProcessor touches;
    double time = 0;
    std::shared_ptr<Clipboard> clipboard = std::make_shared<Clipboard>();
    TextInputPtr input;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(TextInputTest, EditingKeysChangeTheTextAtTheCaret) {
    ASSERT_TRUE(input->setFocus());
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string text;
        int caret;
        bool changes;
    };
    // The steps run in order on one input, each starting from the text and caret the previous one
    // left. Caret indexes count characters and not bytes: "é" takes two bytes, yet the caret after
    // "héllo" is 5. Moving up from index 8 goes to the empty line at 5 and then to 0, because the
    // column is taken from the current line. Up on the first line goes to its start, and down on
    // the last line to its end.
    const std::vector<Step> steps{
        {"type", [&] { type("h\xC3\xA9llo"); }, "h\xC3\xA9llo", 5, true},
        {"left twice", [&] { key(SDLK_LEFT), key(SDLK_LEFT); }, "h\xC3\xA9llo", 3, false},
        {"type inside", [&] { type("X"); }, "h\xC3\xA9lXlo", 4, true},
        {"backspace", [&] { key(SDLK_BACKSPACE); }, "h\xC3\xA9llo", 3, true},
        {"delete", [&] { key(SDLK_DELETE); }, "h\xC3\xA9lo", 3, true},
        {"home", [&] { key(SDLK_HOME); }, "h\xC3\xA9lo", 0, false},
        {"backspace at the start", [&] { key(SDLK_BACKSPACE); }, "h\xC3\xA9lo", 0, false},
        {"left at the start", [&] { key(SDLK_LEFT); }, "h\xC3\xA9lo", 0, false},
        {"end", [&] { key(SDLK_END); }, "h\xC3\xA9lo", 4, false},
        {"delete at the end", [&] { key(SDLK_DELETE); }, "h\xC3\xA9lo", 4, false},
        {"enter", [&] { key(SDLK_RETURN); }, "h\xC3\xA9lo\n", 5, true},
        {"keypad enter and type", [&] { key(SDLK_KP_ENTER), type("ab"); }, "h\xC3\xA9lo\n\nab", 8, true},
        {"up to the empty line", [&] { key(SDLK_UP); }, "h\xC3\xA9lo\n\nab", 5, false},
        {"up to the first line", [&] { key(SDLK_UP); }, "h\xC3\xA9lo\n\nab", 0, false},
        {"up on the first line", [&] { key(SDLK_RIGHT), key(SDLK_RIGHT), key(SDLK_UP); }, "h\xC3\xA9lo\n\nab", 0, false},
        {"down twice", [&] { key(SDLK_DOWN), key(SDLK_DOWN); }, "h\xC3\xA9lo\n\nab", 6, false},
        {"down on the last line", [&] { key(SDLK_RIGHT), key(SDLK_DOWN); }, "h\xC3\xA9lo\n\nab", 8, false},
        {"right at the end", [&] { key(SDLK_RIGHT); }, "h\xC3\xA9lo\n\nab", 8, false},
        {"other keys", [&] { key(SDLK_F1), key(SDLK_TAB), key(SDLK_a); }, "h\xC3\xA9lo\n\nab", 8, false},
    };
    // Drops the focus event from setFocus, which the first step would otherwise count as a change.
    takeEvents();
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(input->text(), s.text) << s.what;
        EXPECT_EQ(input->caretIndex(), s.caret) << s.what;
        EXPECT_EQ(!takeEvents().empty(), s.changes) << s.what;
    }
    input->setText("abc\nabcd");
    // Column 2 of the first line; the second line starts at index 4, so down leads to 4 + 2 = 6.
    input->setCaretIndex(2);
    key(SDLK_DOWN);
    EXPECT_EQ(input->caretIndex(), 6) << "down keeps the column";
    key(SDLK_UP);
    EXPECT_EQ(input->caretIndex(), 2);
    takeEvents();
    input->setText("set from code");
    EXPECT_EQ(input->caretIndex(), 13);
    EXPECT_TRUE(takeEvents().empty()) << "setText is not the player's edit";
}

TEST_F(TextInputTest, FocusComesByTouchAndGoesWithTouchesElsewhereAndOtherInputs) {
    type("lost");
    key(SDLK_RETURN);
    EXPECT_EQ(input->text(), "") << "an input without focus hears nothing";

    tap(15, 15);
    EXPECT_TRUE(input->hasFocus());
    type("x");
    EXPECT_EQ(takeEvents(), (Events{"focusIn", "change"}));
    tap(15, 15);
    EXPECT_TRUE(takeEvents().empty()) << "a second touch keeps the focus quietly";

    tap(150, 80); // the stage
    EXPECT_FALSE(input->hasFocus());
    EXPECT_EQ(takeEvents(), (Events{"focusOut"}));

    // This input has no recording listeners, so the events taken below still belong to the first
    // input alone.
    auto other = std::make_shared<TextInput>(50, 20, fixedFont());
    other->setPosition(120, 10);
    stage->addChild(other);
    tap(15, 15);
    tap(125, 15);
    EXPECT_FALSE(input->hasFocus());
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(takeEvents(), (Events{"focusIn", "focusOut"}));
    type("y");
    EXPECT_EQ(other->text(), "y");
    EXPECT_EQ(input->text(), "x");

    ASSERT_TRUE(input->setFocus());
    EXPECT_FALSE(other->hasFocus()) << "focus from code takes it from the other input too";
    input->removeFromParent();
    EXPECT_FALSE(input->hasFocus()) << "leaving the stage ends the focus";
    EXPECT_FALSE(input->setFocus()) << "off the stage it cannot take the keyboard";
    type("z");
    EXPECT_EQ(input->text(), "x");
    // The focusIn is from setFocus and the focusOut from leaving the stage; the refused setFocus
    // and the typed "z" add nothing.
    EXPECT_EQ(takeEvents(), (Events{"focusIn", "focusOut"}));
}

TEST_F(TextInputTest, ATouchPutsTheCaretWhereItLands) {
    input->setText("abc def\nghi");
    // The input is at (10, 10); characters are 10 wide, lines 12 high.
    struct Case {
        double x, y;
        int caret;
    };
    // The nearest gap between characters wins: x 34 is 24 px into the text and goes to the stop at
    // 20, while 36 is 26 px in and goes to 30. A touch right of a line gives its end, 7. At (24,
    // 25) it is the second line, which starts at 8, plus one character. Below the last line, that
    // line is still the one used.
    for (const Case& c : std::vector<Case>{{11, 12, 0}, {34, 12, 2}, {36, 12, 3}, {105, 12, 7}, {24, 25, 9}, {10, 45, 8}}) {
        tap(c.x, c.y);
        EXPECT_EQ(input->caretIndex(), c.caret) << c.x << "," << c.y;
    }
}

TEST_F(TextInputTest, CopyTakesTheWholeTextAndPasteInsertsCleanedText) {
    ASSERT_TRUE(input->setFocus());
    type("one");
    key(SDLK_c, true);
    EXPECT_EQ(clipboard->getText(), "one");
    EXPECT_EQ(input->text(), "one") << "ctrl with a letter types nothing";

    // Both "\r\n" and a lone "\r" become one line break, the tab becomes a space, and the control
    // characters 01, 7F and U+0085 are dropped. The literal is split before "e" because e is a hex
    // digit.
    clipboard->setText("a\r\nb\tc\rd\x01\x7F" "e\xC2\x85");
    // Pasting at the start shows that the text goes in at the caret, which then stands after the 8
    // inserted characters and not at the end of the text.
    key(SDLK_HOME);
    takeEvents();
    key(SDLK_v, true);
    EXPECT_EQ(input->text(), "a\nb c\ndeone");
    EXPECT_EQ(input->caretIndex(), 8);
    EXPECT_EQ(takeEvents(), (Events{"change"}));

    clipboard->setText("\x02");
    key(SDLK_v, true);
    EXPECT_TRUE(takeEvents().empty()) << "nothing left to paste, nothing changed";
    // With no clipboard both shortcuts must do nothing.
    input->setClipboard(nullptr);
    key(SDLK_v, true);
    key(SDLK_c, true);
    EXPECT_EQ(input->text(), "a\nb c\ndeone");
}

TEST_F(TextInputTest, BadInputIsCleanedCappedOrIgnored) {
    ASSERT_TRUE(input->setFocus());
    // FF gives one replacement character and the cut-off E2 82 gives two, one per byte.
    type("a\xFF" "b\xE2\x82");
    EXPECT_EQ(input->text(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD") << "malformed bytes become U+FFFD";
    input->setText("");
    // Events with no data, with a number for the text, with a string for the key code and with a
    // huge negative frame time must leave the text empty.
    stage->dispatchEventWith("textInput");
    stage->dispatchEventWith("textInput", false, Value::object({{"text", 5}}));
    stage->dispatchEventWith("keyDown");
    stage->dispatchEventWith("keyDown", false, Value::object({{"keyCode", "8"}}));
    stage->dispatchEventWith("enterFrame", false, Value::object({{"passedTime", -1e300}}));
    EXPECT_EQ(input->text(), "");

    // Leaves room for two characters, so of "12345" only "12" is taken, and the next text not at
    // all.
    input->setText(std::string(TextInput::kMaxLength - 2, 'q'));
    takeEvents();
    type("12345");
    EXPECT_EQ(input->length(), TextInput::kMaxLength);
    EXPECT_EQ(input->text().substr(TextInput::kMaxLength - 2), "12");
    type("more");
    EXPECT_EQ(takeEvents(), (Events{"change"})) << "a full input refuses more without a change";
    input->setCaretIndex(-4);
    EXPECT_EQ(input->caretIndex(), 0);
    // Positions outside the text are clamped to its start or its end.
    input->setCaretIndex(1 << 30);
    EXPECT_EQ(input->caretIndex(), TextInput::kMaxLength);
}

TEST_F(TextInputTest, EnterListenersSeeTheTextFirstAndMayTakeTheInputAway) {
    ASSERT_TRUE(input->setFocus());
    type("42");
    std::string fired;
    // Captures the fixture's pointer by reference so that the listener can drop the last owner.
    // The input must therefore outlive that reset until its own key handling is done.
    input->addEventListener("keyDown", [&](const Event& e) {
        if (static_cast<int>(e.data()["keyCode"].asNumber()) != SDLK_RETURN) return;
        // Reads "42" without a line break, which shows that listeners run before the input handles
        // the key itself.
        fired = input->text();
        input->setText("");
        input->removeFromParent();
        input.reset(); // the last reference goes while the key is handled
    });
    key(SDLK_RETURN);
    EXPECT_EQ(fired, "42");
    EXPECT_EQ(input, nullptr);
    type("after"); // the stage no longer calls into the input
}

// Drawn on the software renderer: white glyph boxes on black, the caret a 1 px bar.
class TextInputRender : public ::testing::Test {
protected:
    TextInputRender() : render(120, 60) {
        // Opaque black, so a lit pixel can only be a glyph or the caret.
        render.stage->setColor(0x000000FF);
        input = std::make_shared<TextInput>(100, 24, fixedFont());
        input->setPosition(10, 10);
        render.stage->addChild(input);
    }
    // The red channel is enough, since the scene holds only white on black.
    bool lit(const PixelImage& frame, int x, int y) { return frame.pixel(x, y)[0] > 128; }
    test::HeadlessRender render;
    TextInputPtr input;
};

TEST_F(TextInputRender, CaretShowsWhileFocusedBlinksAndTheTextScrollsToIt) {
    input->setText("ab");
    PixelImage frame = render.draw();
    EXPECT_TRUE(lit(frame, 15, 15)) << "the first glyph";
    // With the input at x 10, the caret after two characters stands at 10 + 20 = 30. The second
    // glyph ends at 29, so this pixel stays dark unless the caret is drawn.
    EXPECT_FALSE(lit(frame, 30, 15)) << "no caret without focus";

    ASSERT_TRUE(input->setFocus());
    frame = render.draw("text_input_caret");
    EXPECT_TRUE(lit(frame, 30, 15)) << "the caret after the second character";
    // One blink interval passes, which is enough to switch the caret off.
    render.stage->dispatchEventWith("enterFrame", false, Value::object({{"passedTime", TextInput::kBlinkSeconds}}));
    EXPECT_FALSE(lit(render.draw(), 30, 15)) << "blinked off";
    render.stage->dispatchEventWith("textInput", false, Value::object({{"text", "\n\n\nz"}}));
    EXPECT_TRUE(input->caretShown()) << "an edit shows the caret at once";

    // Four lines in a box of two: the last two are in view, the first is clipped away.
    frame = render.draw("text_input_scrolled");
    // Four lines of 12 make 48 px; showing the last one in a box of 24 takes a scroll of 24.
    EXPECT_DOUBLE_EQ(input->scrollY(), 24);
    EXPECT_TRUE(lit(frame, 15, 25)) << "the z on the last line, now the second in view";
    EXPECT_FALSE(lit(frame, 15, 5)) << "nothing drawn above the box";
    EXPECT_FALSE(lit(frame, 15, 15)) << "the first line scrolled out";
    // Moving the caret alone has to scroll the view back to the first line.
    input->setCaretIndex(0);
    EXPECT_DOUBLE_EQ(input->scrollY(), 0);
    EXPECT_TRUE(lit(render.draw(), 15, 15));
}

} // namespace
} // namespace wsp
