#pragma once

namespace wsp {

// Events of the video-ad windows: the error window's close request; "show_next_video" is kept
// for the data's sake and sent by nothing.
struct VideoAdEvent {
    static constexpr char CLOSE_ERROR_MESSAGE[] = "close_error_message";
    static constexpr char SHOW_NEXT_VIDEO[] = "show_next_video";
};

} // namespace wsp
