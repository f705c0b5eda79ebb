#pragma once

#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

// The map's video button ("component_video_ad_btn"): its layout's button raises the trigger event,
// which rises to this viewer; no part is bound.
class VideoAdBtnComponentViewer : public BaseComponentViewer {
public:
    explicit VideoAdBtnComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    std::string_view logName() const override { return "VideoAdBtnComponentViewer"; }
};

} // namespace wsp
