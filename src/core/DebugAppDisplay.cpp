#include "core/DebugAppDisplay.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/native/Clipboard.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

namespace {
constexpr double PADDING = 6;
} // namespace

DebugAppDisplay::DebugAppDisplay(DisplayObjectContainer& stage, BitmapFontPtr font, std::shared_ptr<Clipboard> clipboard)
    : _stage(stage), _font(std::move(font)), _clipboard(std::move(clipboard)) {}

DebugAppDisplay::~DebugAppDisplay() {
    if (_overlay) _overlay->removeFromParent();
}

void DebugAppDisplay::make() {
    _overlay = std::make_shared<Button>();
    _overlay->setName("debug_native_text");
    _ground = std::make_shared<Quad>(1, 1, 0x000000);
    _overlay->addChild(_ground);
    _field = std::make_shared<TextField>(1, 1, std::string(), _font, FONT_SIZE, TEXT_COLOR);
    _field->setAutoSize(TextAutoSize::Both);
    _field->setHAlign(HAlign::Left);
    _field->setTouchable(false);
    _field->setPosition(PADDING, PADDING);
    _overlay->addChild(_field);
    _overlay->addEventListener(Button::TRIGGERED, [this](const Event&) {
        if (_clipboard) _clipboard->setText(_text);
        removeOverlay();
    });
}

void DebugAppDisplay::removeOverlay() {
    if (!_overlay) return;
    _overlay->removeFromParent();
    // Held until the next overlay: the tap that removes it is still running in its listener.
    _retired = std::move(_overlay);
    _ground.reset();
    _field.reset();
    _text.clear();
}

void DebugAppDisplay::showNativeText(const std::string& text, DisplayObjectContainer* container, bool add) {
    if (!_overlay) make();
    _text = add ? _text + text + "\n" : text + "\n";
    _field->setText(_text);
    _ground->setSize(_field->boxWidth() + 2 * PADDING, _field->boxHeight() + 2 * PADDING);
    // Taken out and added again, so it stays above whatever was added since.
    DisplayObjectContainer& parent = container != nullptr ? *container : _stage;
    _overlay->removeFromParent();
    parent.addChild(_overlay);
}

} // namespace wsp
