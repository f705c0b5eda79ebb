#pragma once

#include <string_view>

#include "core/components/BaseComponentController.h"
#include "service_windows/VideoAdErrorMessageComponentViewer.h"

namespace wsp {

// The video error window's logic: while shown, the viewer's "close_error_message" hides it; it
// closes through nothing else.
class VideoAdErrorMessageComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_video_ad_error_message";

    VideoAdErrorMessageComponentController(VideoAdErrorMessageComponentViewer& viewer, IBaseController* parent)
        : BaseComponentController(viewer, parent), _viewer(viewer) {}
    ~VideoAdErrorMessageComponentController() override;

    void post_component_show() override;
    void component_hide() override;
    std::string_view logName() const { return "VideoAdErrorMessageComponentController"; }

private:
    void stopListening();

    VideoAdErrorMessageComponentViewer& _viewer;
    ListenerId _listener = 0;
};

} // namespace wsp
