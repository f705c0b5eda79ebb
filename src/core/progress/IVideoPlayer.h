#pragma once

#include <functional>
#include <memory>
#include <string>

namespace wsp {

// A player of one local video shown on the display stage, as the loading screen uses it for the
// intro movie: play() starts it, the completion handler runs once when the stream stops (on the
// next frame when it cannot start), dispose() stops it and frees the picture.
class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;
    virtual void play() = 0;
    virtual void dispose() = 0;
};

using VideoPlayerFactory =
    std::function<std::unique_ptr<IVideoPlayer>(const std::string& path, std::function<void()> onComplete)>;

} // namespace wsp
