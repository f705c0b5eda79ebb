#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/progress/IVideoPlayer.h"
#include "platform/events/EventDispatcher.h"
#include "platform/texture/Texture.h"

namespace wsp {

class DisplayObjectContainer;
class Image;
class IRenderBackend;
class MainThreadQueue;
class Stage;
class VideoStream;
class VideoTexture;

// Plays one local video into a texture shown on the display stage: scaled to the stage's height
// when the stage is wider than high, else to its width, and centred. The picture goes into the
// container it is given (below the loading screen, which shows it through its faded background).
// The completion handler runs once, when the stream stops; a file that cannot be played stops at
// once, so it completes when the stream's news arrives on the next frame. Sound is not played.
class VideoPlayer : public IVideoPlayer {
public:
    // The name of the movie's picture in its container, once the first frame is up.
    static constexpr const char* PICTURE_NAME = "movie";

    struct Services {
        MainThreadQueue* queue = nullptr;
        IRenderBackend* backend = nullptr;
        Stage* stage = nullptr;
        DisplayObjectContainer* container = nullptr;
        // The application folder the path is relative to.
        std::filesystem::path folder;
        // Milliseconds the pictures are due by; none: the steady clock.
        std::function<std::uint64_t()> clock;
    };

    VideoPlayer(Services services, std::string path, std::function<void()> onComplete);
    ~VideoPlayer() override;

    void play() override;
    void dispose() override;

    const std::shared_ptr<Image>& picture() const { return _picture; }

private:
    void showFirstFrame(const TexturePtr& texture);
    void stopped();

    Services _s;
    std::string _path;
    std::function<void()> _onComplete;
    std::unique_ptr<VideoStream> _stream;
    std::unique_ptr<VideoTexture> _texture;
    std::shared_ptr<Image> _picture;
    ListenerId _statusListener = 0;
    bool _completed = false;
};

} // namespace wsp
