/*
 * Scrolls by moving the children themselves. The wanted position is kept apart from the shift the
 * children already carry, and applyScroll moves them by the difference. Drags go through scrollTo,
 * which clamps, and render sizes the clip mask before drawing.
 */
#include "platform/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/input/TouchEvent.h"

namespace wsp {

ScrollContainer::ScrollContainer() {
    setMask(std::make_shared<ClipMask>());
    addEventListener(TouchEvent::TOUCH, [this](const Event& e) {
        if (const TouchEvent* t = TouchEvent::from(e)) onTouch(*t);
    });
}

// Adding the applied shift back keeps the scroll limits independent of the current position: an
// edge at 300 scrolled by 40 measures 260, and 260 + 40 is 300 again.
Rectangle ScrollContainer::contentBounds() const {
    BoundsBuilder b;
    for (const DisplayObjectPtr& c : children()) b.add(c->getBounds(this));
    Rectangle r = b.result();
    // In unscrolled coordinates.
    r.x += _appliedX;
    r.y += _appliedY;
    return r;
}

double ScrollContainer::maxHorizontalScroll() const {
    return std::max(0.0, contentBounds().right() - explicitWidth());
}
double ScrollContainer::maxVerticalScroll() const {
    return std::max(0.0, contentBounds().bottom() - explicitHeight());
}

void ScrollContainer::scrollTo(double x, double y) {
    // Non-finite input goes to 0, since clamp would pass a NaN through.
    const double nx = std::isfinite(x) ? std::clamp(x, 0.0, maxHorizontalScroll()) : 0.0;
    const double ny = std::isfinite(y) ? std::clamp(y, 0.0, maxVerticalScroll()) : 0.0;
    // Dragging on against a limit changes nothing and so sends no event.
    if (nx == _scrollX && ny == _scrollY) return;
    _scrollX = nx;
    _scrollY = ny;
    applyScroll();
    dispatchEventWith(SCROLL);
}

void ScrollContainer::applyScroll() {
    // With 20 applied and 30 wanted, children move by -10.
    const double dx = _scrollX - _appliedX, dy = _scrollY - _appliedY;
    if (dx == 0 && dy == 0) return;
    for (const DisplayObjectPtr& c : children()) c->setPosition(c->x() - dx, c->y() - dy);
    _appliedX = _scrollX;
    _appliedY = _scrollY;
}

void ScrollContainer::onTouch(const TouchEvent& e) {
    if (e.getTouch(*this, TouchPhase::Began)) {
        _dragging = true;
    } else if (const Touch* t = e.getTouch(*this, TouchPhase::Moved); t && _dragging) {
        const Point m = t->getMovement(this);
        // Subtracting the movement makes the content follow the finger; a disabled axis keeps its
        // position.
        scrollTo(_scrollX - (horizontalScrollEnabled ? m.x : 0), _scrollY - (verticalScrollEnabled ? m.y : 0));
    } else if (e.getTouch(*this, TouchPhase::Ended)) {
        _dragging = false;
    }
}

void ScrollContainer::render(Painter& painter) {
    // A layout puts children back at their unscrolled places; shift them again afterwards.
    if (layout()) {
        // Without this reset applyScroll would see no difference and leave the freshly placed
        // children unscrolled.
        _appliedX = _appliedY = 0;
        validate();
        applyScroll();
    }
    mask()->setRect({0, 0, explicitWidth() > 0 ? explicitWidth() : boxWidth(),
                     explicitHeight() > 0 ? explicitHeight() : boxHeight()});
    Sprite::render(painter);
}

} // namespace wsp
