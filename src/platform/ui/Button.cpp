#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/display/Painter.h"
#include "platform/input/TouchEvent.h"

namespace wsp {

Button::Button() {
    addEventListener(TouchEvent::TOUCH, [this](const Event& e) {
        if (const TouchEvent* t = TouchEvent::from(e)) onTouch(*t);
    });
}

void Button::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) showPressed(false);
}

void Button::setDisabledAlpha(double alpha) { _disabledAlpha = std::clamp(alpha, 0.0, 1.0); }

void Button::showPressed(bool pressed) { _pressed = pressed; }

void Button::onTouch(const TouchEvent& e) {
    if (!_enabled) return;
    if (e.getTouch(*this, TouchPhase::Began)) {
        showPressed(true);
    } else if (const Touch* t = e.getTouch(*this, TouchPhase::Moved)) {
        // The pressed look follows whether the finger is still over the button.
        const Rectangle b = getBounds(nullptr);
        showPressed(b.contains({t->globalX, t->globalY}) || stage() == nullptr);
    } else if (const Touch* end = e.getTouch(*this, TouchPhase::Ended)) {
        const bool wasPressed = _pressed;
        showPressed(false);
        DisplayObject* top = root();
        const Point local = globalToLocal({end->globalX, end->globalY});
        const bool over = top == this ? hitTest(local) != nullptr : getBounds(this).contains(local);
        if (wasPressed && over) dispatchEventWith(TRIGGERED, true);
    }
}

void Button::render(Painter& painter) {
    // Drawn through a pushed state of its own so the pressed scale and the disabled alpha apply
    // to the whole look without changing the button's properties.
    const bool dim = !_enabled && _disabledAlpha < 1.0;
    if (!_pressed && !dim) {
        Sprite::render(painter);
        return;
    }
    Sprite look;
    const Rectangle b = Sprite::getBounds(this);
    if (_pressed) {
        look.setPivotX(b.x + b.width / 2);
        look.setPivotY(b.y + b.height / 2);
        look.setPosition(b.x + b.width / 2, b.y + b.height / 2);
        look.setScale(pressedScale);
    }
    if (dim) look.setAlpha(_disabledAlpha);
    painter.pushState(look);
    Sprite::render(painter);
    painter.popState();
}

} // namespace wsp
