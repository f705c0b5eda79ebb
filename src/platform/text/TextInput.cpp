/*
 * Turns keyboard, text and touch events into edits of an array of code points and a caret index,
 * and draws the result through a text field and a caret mark. While focused, listeners on the
 * stage lead to insert, erase or moveCaret; the first two end in edited, which hands the new text
 * to the field, refreshes and dispatches CHANGE. refresh reads the caret's place from the field,
 * so text and caret must both be up to date before it runs. The stage listeners capture the input,
 * so they are removed on focus loss and on destruction.
 */
#include "platform/text/TextInput.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/native/Clipboard.h"
#include "platform/text/TextMarkup.h"

namespace wsp {

namespace {

// Built on the first call and held by the static, so it stays alive even when no input refers to
// it.
std::shared_ptr<Clipboard> sharedClipboard() {
    static const auto clipboard = std::make_shared<Clipboard>();
    return clipboard;
}

// What typed or pasted text may put into the field.
std::vector<char32_t> cleaned(std::string_view utf8) {
    std::vector<char32_t> out;
    const std::vector<char32_t> codes = TextMarkup::decodeUtf8(utf8);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        if (c == U'\r') {
            out.push_back(U'\n');
            // A "\r\n" pair counts as one break: "a\r\nb" gives three characters, not four.
            if (i + 1 < codes.size() && codes[i + 1] == U'\n') ++i;
        } else if (c == U'\n') {
            out.push_back(c);
        } else if (c == U'\t') {
            out.push_back(U' ');
        } else if (c >= 0x20 && !(c >= 0x7F && c < 0xA0)) {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

TextInput::TextInput(double width, double height, BitmapFontPtr font, double size, std::uint32_t color)
    : _field(width, height, {}, std::move(font), size, color), _clipboard(sharedClipboard()) {
    _field.setHAlign(HAlign::Left);
    _field.setVAlign(VAlign::Top);
    _field.setWordWrap(true);
    // With markup off the field has one caret stop per code point, so _caret indexes both _chars
    // and the field's characters. Markup would break that match.
    _field.setHtmlText(false);
    addEventListener(TouchEvent::TOUCH, [this](const Event& event) {
        const TouchEvent* touch = TouchEvent::from(event);
        const Touch* began = touch ? touch->getTouch(*this, TouchPhase::Began) : nullptr;
        if (!began) return;
        // setFocus dispatches events whose listeners may drop the last reference to this input;
        // the moveCaret call below still needs it.
        const auto keep = weak_from_this().lock();
        const Point local = began->getLocation(*this);
        if (!setFocus()) return; // off the stage, or a focus listener took it away again
        // The field is shifted up by _scrollY, so the touch is that much further down in the
        // field's space: scrolled by 40, a touch at y 10 means y 50 of the text.
        moveCaret(_field.caretIndexAt({local.x, local.y + _scrollY}));
    });
    addEventListener(REMOVED_FROM_STAGE, [this](const Event&) { clearFocus(); });
    refresh();
}

// Removes the stage listeners without dispatching FOCUS_OUT.
TextInput::~TextInput() { detachFromStage(); }

std::string TextInput::text() const { return TextMarkup::encodeUtf8(_chars); }

void TextInput::setText(std::string_view utf8) {
    _chars = TextMarkup::decodeUtf8(utf8);
    if (_chars.size() > static_cast<std::size_t>(kMaxLength)) _chars.resize(static_cast<std::size_t>(kMaxLength));
    // The old caret may lie past the end of the new text, so it moves before refresh uses it.
    _caret = length();
    _field.setText(text());
    refresh();
}

void TextInput::setCaretIndex(int index) { moveCaret(index); }

bool TextInput::setFocus() {
    if (_focused) return true;
    // From here the order matters: STAGE_FOCUS goes out before this input listens for it,
    // otherwise the input would clear its own focus.
    Stage* stage = this->stage();
    if (stage == nullptr) return false;
    std::weak_ptr<DisplayObject> weakStage = stage->weak_from_this();
    if (weakStage.expired()) return false; // a stage not held by a shared_ptr could vanish under us
    // Whoever has the keyboard now lets go before this input takes it.
    stage->dispatchEventWith(STAGE_FOCUS);
    _focused = true;
    _stage = weakStage;
    auto listen = [&](const char* type, EventDispatcher::Listener listener) {
        // Type and id are both kept because removeEventListener needs the two together.
        _stageListeners.push_back({type, stage->addEventListener(type, std::move(listener))});
    };
    listen(STAGE_FOCUS, [this](const Event&) { clearFocus(); });
    listen("keyDown", [this](const Event& e) { onKeyDown(e); });
    listen("textInput", [this](const Event& e) {
        insert(e.data()["text"].asString());
    });
    listen(TouchEvent::TOUCH, [this](const Event& e) {
        const TouchEvent* touch = TouchEvent::from(e);
        if (!touch) return;
        for (const Touch& t : touch->touches()) {
            // A touch on the input itself keeps the focus; its own TOUCH listener then just moves
            // the caret.
            if (t.phase == TouchPhase::Began && !t.isTouching(*this)) {
                clearFocus();
                return;
            }
        }
    });
    listen("enterFrame", [this](const Event& e) {
        const double dt = e.data()["passedTime"].asNumber(0);
        if (!std::isfinite(dt) || dt <= 0) return;
        _blinkTime += dt;
        if (_blinkTime >= kBlinkSeconds) {
            // The remainder carries over to keep the rhythm: 0.3 s plus a 0.3 s frame flips the
            // caret and leaves 0.1 s. A frame longer than several half periods still flips it
            // once.
            _blinkTime = std::fmod(_blinkTime, kBlinkSeconds);
            _blinkOn = !_blinkOn;
        }
    });
    _blinkOn = true;
    _blinkTime = 0;
    dispatchEventWith(FOCUS_IN);
    // A FOCUS_IN listener may already have called clearFocus, so the answer is read after the
    // dispatch.
    return _focused;
}

// State is fully reset before FOCUS_OUT goes out, so a listener sees hasFocus() as false and may
// call setFocus again. A second call does nothing and sends no second event.
void TextInput::clearFocus() {
    if (!_focused) return;
    detachFromStage();
    _focused = false;
    dispatchEventWith(FOCUS_OUT);
}

void TextInput::detachFromStage() {
    // The weak pointer yields nothing once the stage is destroyed; then there is nothing to
    // unregister from and the list is just cleared.
    if (auto stage = _stage.lock()) {
        for (const StageListener& l : _stageListeners) stage->removeEventListener(l.type, l.id);
    }
    _stageListeners.clear();
    _stage.reset();
}

void TextInput::onKeyDown(const Event& event) {
    // A listener may let go of the last reference to this input; stay alive until done.
    const auto keep = weak_from_this().lock();
    // Listeners on the input hear the key first, with the text as it was.
    dispatchEventWith(event.type(), false, event.data());
    // A listener that took the focus away also cancels the key's effect.
    if (!_focused) return;
    const int key = static_cast<int>(event.data()["keyCode"].asNumber(0));
    const bool ctrl = event.data()["ctrlKey"].asBool();
    if (ctrl) {
        if (key == SDLK_c && _clipboard) _clipboard->setText(text());
        else if (key == SDLK_v && _clipboard) insert(_clipboard->getText());
        // With Ctrl held no other key has an effect, so Ctrl+Left does not move the caret.
        return;
    }
    // Measured after the dispatch above, since a listener may have changed the text, font or
    // caret.
    const Point at = _field.caretPosition(_caret);
    const double lineStep = _field.caretHeight() + _field.leading();
    switch (key) {
    case SDLK_BACKSPACE:
        if (_caret > 0) erase(_caret - 1, _caret);
        break;
    case SDLK_DELETE:
        if (_caret < length()) erase(_caret, _caret + 1);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: insert("\n"); break;
    case SDLK_LEFT: moveCaret(_caret - 1); break;
    case SDLK_RIGHT: moveCaret(_caret + 1); break;
    case SDLK_UP:
        // Up and Down probe a point on the neighbouring line at the caret's x. With caret height
        // 20 and leading 4, a caret at y 48 probes y 36 for Up and y 82 for Down. On the first
        // line Up goes to the start of the text, on the last line Down goes to its end. The x is
        // taken anew each time, so passing through a short line loses the original column.
        moveCaret(_field.caretLine(_caret) == 0 ? 0 : _field.caretIndexAt({at.x, at.y - lineStep / 2}));
        break;
    case SDLK_DOWN:
        moveCaret(_field.caretLine(_caret) == _field.caretLine(length())
                      ? length()
                      : _field.caretIndexAt({at.x, at.y + lineStep + _field.caretHeight() / 2}));
        break;
    // An x far outside the text makes the nearest stop on the same line its first one, or its last
    // for End.
    case SDLK_HOME: moveCaret(_field.caretIndexAt({-1e9, at.y})); break;
    case SDLK_END: moveCaret(_field.caretIndexAt({1e9, at.y})); break;
    default: break;
    }
}

void TextInput::insert(std::string_view utf8) {
    std::vector<char32_t> add = cleaned(utf8);
    // The min keeps the unsigned subtraction from wrapping. With 65530 characters there is room
    // for 6, so a paste of 10 keeps its first 6.
    const std::size_t room = static_cast<std::size_t>(kMaxLength) - std::min(_chars.size(), std::size_t(kMaxLength));
    if (add.size() > room) add.resize(room);
    if (add.empty()) return;
    _chars.insert(_chars.begin() + _caret, add.begin(), add.end());
    _caret += static_cast<int>(add.size());
    edited();
}

// Removes the half-open range from..to, which callers must keep within 0..length. With the caret
// at 5, Backspace passes 4, 5 and Delete passes 5, 6; the caret ends at from in both cases.
void TextInput::erase(int from, int to) {
    _chars.erase(_chars.begin() + from, _chars.begin() + to);
    _caret = from;
    edited();
}

void TextInput::edited() {
    _field.setText(text());
    refresh();
    // Comes last so that listeners find text, caret and scroll already updated.
    dispatchEventWith(CHANGE);
}

void TextInput::moveCaret(int index) {
    // Callers rely on this clamp: Left at the start passes -1 and Right at the end passes length +
    // 1.
    _caret = std::clamp(index, 0, length());
    refresh();
}

void TextInput::refresh() {
    _blinkOn = true;
    _blinkTime = 0;
    const Point at = _field.caretPosition(_caret);
    const double h = _field.caretHeight();
    const double box = _field.boxHeight();
    // Scrolls just far enough to show the caret. In a box 100 high, a caret 20 high at y 110 ends
    // at 130, so the scroll becomes 30; moving back to y 10 sets it to 10.
    if (at.y < _scrollY) _scrollY = at.y;
    else if (at.y + h > _scrollY + box) _scrollY = at.y + h - box;
    _scrollY = std::max(0.0, _scrollY);
    _field.setY(-_scrollY);
    const double size = _field.drawnSize() > 0 ? _field.drawnSize() : h;
    // The caret is a sixteenth of the drawn size wide, at least 1 px: size 32 gives 2, size 12
    // gives 1.
    _caretMark.setSize(std::max(1.0, std::round(size / 16)), h);
    _caretMark.setColor(_field.color());
    // The mark is drawn in the input's space, not the field's, so the scroll is subtracted here
    // too.
    _caretMark.setPosition(at.x, at.y - _scrollY);
}

void TextInput::setFont(BitmapFontPtr font) {
    _field.setFont(std::move(font));
    refresh();
}

void TextInput::setFontSize(double size) {
    _field.setFontSize(size);
    refresh();
}

void TextInput::setColor(std::uint32_t rgb) {
    _field.setColor(rgb);
    refresh();
}

void TextInput::setSize(double width, double height) {
    _field.setSize(width, height);
    refresh();
}

Rectangle TextInput::getBounds(const DisplayObject* targetSpace) const {
    const Matrix m = getTransformationMatrix(targetSpace);
    BoundsBuilder b;
    // All four corners are needed because the transformation may rotate the box.
    for (const Point p : {Point{0, 0}, Point{boxWidth(), 0}, Point{0, boxHeight()}, Point{boxWidth(), boxHeight()}}) {
        b.add(m.transform(p));
    }
    return b.result();
}

bool TextInput::hitTestLocal(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < boxWidth() && p.y < boxHeight(); }

void TextInput::render(Painter& painter) {
    if (painter.pushClip({0, 0, boxWidth(), boxHeight()})) {
        painter.pushState(_field);
        _field.render(painter);
        painter.popState();
        if (caretShown()) {
            painter.pushState(_caretMark);
            _caretMark.render(painter);
            painter.popState();
        }
    }
    // Runs whatever pushClip returned, so each push is matched by a pop.
    painter.popClip();
}

void TextInput::dispose() {
    // Must precede the base call so that FOCUS_OUT is dispatched before the object is disposed.
    clearFocus();
    DisplayObject::dispose();
}

} // namespace wsp
