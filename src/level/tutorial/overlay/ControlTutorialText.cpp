/*
 * Adopts the finished tree of a built control and runs it as the tutorial's text bubble. wrap
 * moves the children over and then looks up three named parts, while bindParts fills the same
 * fields from layout bindings. A part that was not found stays null, and the text and layout
 * methods then skip it. Call setText before validate, since the background copies the group's box
 * as it stands after its layout.
 */
#include "level/tutorial/overlay/ControlTutorialText.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {

// Searches depth first below the root, which is not tested itself. A child with the right name but
// another type does not end the search.
template <class T>
std::shared_ptr<T> part(DisplayObject& root, std::string_view name) {
    auto* container = dynamic_cast<DisplayObjectContainer*>(&root);
    if (container == nullptr) return nullptr;
    for (int i = 0; i < container->numChildren(); ++i) {
        DisplayObject* child = container->getChildAt(i);
        if (child == nullptr) continue;
        if (child->name() == name) {
            if (auto typed = std::dynamic_pointer_cast<T>(child->shared_from_this())) return typed;
        }
        if (auto found = part<T>(*child, name)) return found;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<ControlTutorialText> ControlTutorialText::wrap(const ControlArgs& args, const std::shared_ptr<BaseControl>& built) {
    if (!built) return nullptr;
    auto bubble = std::make_shared<ControlTutorialText>(args);
    // Child 0 is taken each time because addChild moves it out of the built control, which
    // shortens the list until it is empty.
    while (built->numChildren() > 0) {
        DisplayObjectPtr child = built->getChildAt(0)->shared_from_this();
        bubble->addChild(child);
    }
    bubble->_layoutGroupTextView = part<LayoutGroup>(*bubble, "_layoutGroupTextView");
    bubble->_value = part<TextField>(*bubble, "_value");
    bubble->_background = part<DisplayObject>(*bubble, "_background");
    return bubble;
}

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
