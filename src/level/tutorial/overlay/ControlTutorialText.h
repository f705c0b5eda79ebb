#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"

namespace wsp {

class LayoutGroup;
class TextField;

// The tutorial's text bubble ("control_tutorial_text_view"): a layout group around one text
// field. validate() lays the group out at once, so the bubble's size is known before it is
// placed; a "_background" part, when the layout has one, is stretched under the group.
//
// The bubble wraps the control the layout builder made (its tree moves in and its parts are found
// by name), so it needs no entry in the registry of classes.
class ControlTutorialText : public BaseControl {
public:
    explicit ControlTutorialText(const ControlArgs& args) : BaseControl(args) {}

    // The bubble around a built control of its layout; none without one.
    static std::shared_ptr<ControlTutorialText> wrap(const ControlArgs& args, const std::shared_ptr<BaseControl>& built);

    void setText(const std::string& text);
    std::string text() const;
    void validate();

    void bindParts(LayoutBindings& bindings) override;

    const std::shared_ptr<LayoutGroup>& layoutGroupTextView() const { return _layoutGroupTextView; }
    const std::shared_ptr<TextField>& value() const { return _value; }

private:
    std::shared_ptr<LayoutGroup> _layoutGroupTextView;
    std::shared_ptr<TextField> _value;
    std::shared_ptr<DisplayObject> _background;
};

} // namespace wsp
