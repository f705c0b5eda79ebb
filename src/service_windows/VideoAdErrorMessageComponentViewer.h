#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;

// The window that says a requested video did not start ("component_video_ad_error_message"):
// its layout's OK button, whose tap (silent) announces "close_error_message".
class VideoAdErrorMessageComponentViewer : public BaseComponentViewer {
public:
    explicit VideoAdErrorMessageComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~VideoAdErrorMessageComponentViewer() override;

    void show() override;
    void hide() override;

    const std::shared_ptr<Button>& okButton() const { return _okButton; }
    std::string_view logName() const override { return "VideoAdErrorMessageComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void stopListening();

    std::shared_ptr<Button> _okButton;
    ListenerId _listener = 0;
};

} // namespace wsp
