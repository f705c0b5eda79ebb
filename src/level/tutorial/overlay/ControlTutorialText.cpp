#include "level/tutorial/overlay/ControlTutorialText.h"

#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

void ControlTutorialText::bindParts(LayoutBindings& bindings) {
    BaseControl::bindParts(bindings);
    bindings.bind("_layoutGroupTextView", _layoutGroupTextView);
    bindings.bind("_value", _value);
    bindings.bind("_background", _background);
}

void ControlTutorialText::setText(const std::string& text) {
    if (_value) _value->setText(text);
}

std::string ControlTutorialText::text() const { return _value ? _value->text() : std::string(); }

void ControlTutorialText::validate() {
    if (!_layoutGroupTextView) return;
    _layoutGroupTextView->validate();
    if (_background) {
        _background->setPosition(_layoutGroupTextView->x(), _layoutGroupTextView->y());
        _background->setWidth(_layoutGroupTextView->boxWidth());
        _background->setHeight(_layoutGroupTextView->boxHeight());
    }
}

} // namespace wsp
