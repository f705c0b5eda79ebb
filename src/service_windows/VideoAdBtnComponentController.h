#pragma once

#include <functional>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "service_windows/VideoAdBtnComponentViewer.h"

namespace wsp {

// The video button's logic: while shown, a tap plays "tap" and asks for a "map" video. The button
// stays; the advert mediator hides it just before the video plays.
class VideoAdBtnComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_video_ad_btn";

    // The show request of the video-ad controller for a placement.
    using RequestShowVideo = std::function<void(const char* placement)>;

    VideoAdBtnComponentController(VideoAdBtnComponentViewer& viewer, IBaseController* parent, RequestShowVideo request)
        : BaseComponentController(viewer, parent), _viewer(viewer), _request(std::move(request)) {}
    ~VideoAdBtnComponentController() override;

    void post_component_show() override;
    void component_hide() override;
    std::string_view logName() const { return "VideoAdBtnComponentController"; }

private:
    void stopListening();

    VideoAdBtnComponentViewer& _viewer;
    RequestShowVideo _request;
    ListenerId _listener = 0;
};

} // namespace wsp
