#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/texture/Texture.h"

namespace wsp {

class DisplayObjectContainer;
class Image;
class TextField;

// The quest popup of the dialog window, built from the control layout
// "component_organizer_popup": a header, a message and the quest's picture centred in its frame
// (shrunk to the frame when it is larger). The dialog window slides it in and out.
class DialogNotificationControl : public BaseControl {
public:
    static constexpr const char* CONTROL_NAME = "component_organizer_popup";

    explicit DialogNotificationControl(const ControlArgs& args) : BaseControl(args) {}

    void bindParts(LayoutBindings& bindings) override;
    // A missing picture leaves the frame empty.
    void setContent(const std::string& header, const std::string& message, TexturePtr picture);

    const std::shared_ptr<TextField>& headerText() const { return _headerTf; }
    const std::shared_ptr<TextField>& infoText() const { return _infoTf; }
    const std::shared_ptr<Image>& picture() const { return _picture; }

private:
    std::shared_ptr<TextField> _headerTf;
    std::shared_ptr<TextField> _infoTf;
    std::shared_ptr<DisplayObjectContainer> _taskImg;
    std::shared_ptr<Image> _picture;
};

} // namespace wsp
