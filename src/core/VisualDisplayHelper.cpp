/*
 * Draws an inspector outline over a display object and moves or hides both together. draw()
 * measures the target once and builds the sprite; the state setters work before that too, because
 * they check for the sprite and otherwise only store the state or act on the target. Hover and
 * on-top changes go through paint(), vertical moves through setBonusY(), which the tween in
 * moveTo() also calls. restore() puts the target back from the values saved at construction.
 */
#include "core/VisualDisplayHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {

// Guards the divisions in draw(): a zero or non-finite scale counts as 1.
double scaleOrOne(double scale) { return scale == 0 || !std::isfinite(scale) ? 1.0 : scale; }

} // namespace

// The target must already be owned by a shared_ptr, or shared_from_this() throws. The helper then
// keeps it alive.
VisualDisplayHelper::VisualDisplayHelper(DisplayObject& target, std::string text, VisualDisplayHelper* parent,
                                         BitmapFontPtr font)
    : _target(target.shared_from_this()), _text(std::move(text)), _parent(parent), _font(std::move(font)),
      _savedY(target.y()), _savedVisible(target.visible()) {}

// The overlay shares ownership of the sprite, so without this the outline would stay on screen.
VisualDisplayHelper::~VisualDisplayHelper() {
    if (_sprite) _sprite->removeFromParent();
}

void VisualDisplayHelper::draw(Sprite& overlay, const Stage& stage) {
    if (_sprite) return;
    _stageWidth = stage.stageWidth();
    _stageHeight = stage.stageHeight();
    if (dynamic_cast<const DisplayObjectContainer*>(_target.get()) != nullptr) {
        _rect = _target->getBounds(&stage);
    } else {
        // A plain object is measured by its own space's corners, as far as its unscaled size reaches.
        const Point origin = _target->localToGlobal({0, 0});
        // Width over scale is the unscaled size, since localToGlobal() applies the scale again:
        // width 50 at scale 0.5 reaches to local x 100. On a mirrored or turned object the far
        // corner can lie left of or above the origin, giving a negative width or height.
        const Point far = _target->localToGlobal(
            {_target->width() / scaleOrOne(_target->scaleX()), _target->height() / scaleOrOne(_target->scaleY())});
        _rect = Rectangle{origin.x, origin.y, far.x - origin.x, far.y - origin.y};
    }
    _sprite = std::make_shared<Sprite>();
    _sprite->setName("outline");
    _sprite->setPosition(_rect.x, _rect.y);
    // The sprite stays at the origin corner and its parts shift instead. With origin x 300 and far
    // x 200, the width is -100, so w is 100 and left is -100.
    const double w = std::abs(_rect.width), h = std::abs(_rect.height);
    const double left = std::min(0.0, _rect.width), top = std::min(0.0, _rect.height);
    _fill = std::make_shared<Quad>(std::max(w, 1.0), std::max(h, 1.0), LINE_COLOR);
    _fill->setPosition(left, top);
    _fill->setTouchable(false);
    _sprite->addChild(_fill);
    // The far lines start at left + w and top + h, so each side is one pixel longer to close the
    // corner.
    const Rectangle sides[4] = {{left, top, w + 1, 1}, {left, top + h, w + 1, 1}, {left, top, 1, h + 1}, {left + w, top, 1, h + 1}};
    for (int i = 0; i < 4; ++i) {
        _lines[i] = std::make_shared<Quad>(sides[i].width, sides[i].height, LINE_COLOR);
        _lines[i]->setPosition(sides[i].x, sides[i].y);
        _sprite->addChild(_lines[i]);
    }
    // Added before the text so that it lies behind it; both get their real size and place in
    // placeLabel().
    _labelGround = std::make_shared<Quad>(1, 1, 0x000000);
    _sprite->addChild(_labelGround);
    _labelField = std::make_shared<TextField>(1, 1, std::string(), _font, FONT_SIZE, LINE_COLOR);
    _labelField->setAutoSize(TextAutoSize::Both);
    _labelField->setHAlign(HAlign::Left);
    _sprite->addChild(_labelField);
    setLabel("x:" + std::to_string(static_cast<long long>(std::floor(_rect.x))) +
             ",y:" + std::to_string(static_cast<long long>(std::floor(_rect.y))) + "  " + _text);
    setBonusY(_bonusY);
    paint();
    overlay.addChild(_sprite);
}

// Before draw() there is no text field, so only the string is kept.
void VisualDisplayHelper::setLabel(std::string label) {
    _label = std::move(label);
    if (!_labelField) return;
    _labelField->setText(_label);
    placeLabel();
}

void VisualDisplayHelper::placeLabel() {
    const double labelWidth = _labelField->boxWidth(), labelHeight = _labelField->boxHeight();
    const double top = std::min(_rect.y, _rect.y + _rect.height);
    double x = std::min(_rect.x, _rect.x + _rect.width);
    // The label normally sits just above the outline: top 300 and height 20 give y 280.
    double y = top - labelHeight;
    if (top < EDGE) y = 0;
    // On a stage 600 high, top 590 with height 20 would reach 610, so y becomes 550.
    if (top + labelHeight >= _stageHeight) y = top - EDGE;
    if (x < 0) x = 0;
    // On a stage 800 wide, a label of 200 at x 700 moves to 590, leaving 10 free.
    if (x + labelWidth > _stageWidth) x = _stageWidth - labelWidth - 10;
    // The sprite sits at the rectangle's corner; the label is placed in stage terms.
    _labelField->setPosition(x - _rect.x, y - _rect.y);
    _labelGround->setPosition(x - _rect.x, y - _rect.y);
    _labelGround->setSize(std::max(labelWidth, 1.0), std::max(labelHeight, 1.0));
}

std::uint32_t VisualDisplayHelper::color() const {
    // Hover wins over on-top when both are set.
    if (_hovered) return HOVER_COLOR;
    if (_onTop) return ON_TOP_COLOR;
    return LINE_COLOR;
}

bool VisualDisplayHelper::filled() const { return _hovered || _onTop; }

void VisualDisplayHelper::paint() {
    if (!_sprite) return;
    const std::uint32_t c = color();
    for (const auto& line : _lines) line->setColor(c);
    _fill->setColor(c);
    _fill->setAlpha(FILL_ALPHA);
    _fill->setVisible(filled());
    _labelField->setColor(c);
}

void VisualDisplayHelper::setShown(bool shown) {
    _shown = shown;
    if (_sprite) _sprite->setVisible(shown);
    _target->setVisible(shown ? _savedVisible : false);
}

void VisualDisplayHelper::setHovered(bool hovered) {
    _hovered = hovered;
    paint();
}

void VisualDisplayHelper::setOnTop(bool onTop) {
    _onTop = onTop;
    paint();
}

void VisualDisplayHelper::setBonusY(double bonusY) {
    _bonusY = bonusY;
    // Counted from the saved y, not the current one, so repeated calls do not add up.
    _target->setY(_savedY + bonusY);
    if (_sprite) _sprite->setY(_rect.y + bonusY);
}

void VisualDisplayHelper::moveTo(double bonusY, Scheduler& scheduler) {
    // Compares with the destination, not the current offset, so repeating a request does not
    // restart a running move.
    if (bonusY == _targetBonusY) return;
    _targetBonusY = bonusY;
    // Two running moves would both write the offset. The new one starts from wherever the old one
    // had got to.
    scheduler.removeTweens(this);
    scheduler.tween(this, bonusY == 0 ? 0.2 : 0.5)
        .animate([this] { return _bonusY; }, [this](double v) { setBonusY(v); }, bonusY);
}

// A tween holds this as a raw pointer, so pass the scheduler that runs it before the helper is
// destroyed. The sprite itself is not moved back.
void VisualDisplayHelper::restore(Scheduler* scheduler) {
    if (scheduler != nullptr) scheduler->removeTweens(this);
    _bonusY = _targetBonusY = 0;
    _target->setY(_savedY);
    _target->setVisible(_savedVisible);
}

} // namespace wsp
