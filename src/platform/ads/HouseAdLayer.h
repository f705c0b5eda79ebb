#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"
#include "platform/video/VideoStream.h"

namespace wsp {

class Button;
class Image;
class IRenderBackend;
class MainThreadQueue;
class Quad;
class Stage;
class TextField;
class VideoTexture;

// The screen of one house advert while it plays: the video over black, fitted to the stage as
// the intro movie is (by height on a wide stage, else by width, centred), the seconds left in
// the top left corner and a close button in the top right. It takes every touch and lets none
// rise to the stage, so nothing under it reacts while the advert is up.
//
// It reports once each: `opened` with the first picture on the stage, `finished` after the last
// picture has had its time (the countdown goes, the last picture stays until the close),
// `failed` when the file turns out not to play, `closed` on the close button. The seconds left
// follow the video's own clock, so a stepped clock runs them as it runs the pictures.
class HouseAdLayer : public Sprite {
public:
    static constexpr const char* NAME = "house_advert";
    static constexpr const char* CLOSE_NAME = "house_advert_close";
    static constexpr const char* PICTURE_NAME = "house_advert_picture";
    static constexpr double CLOSE_SIZE = 56;
    static constexpr double MARGIN = 16;

    struct Services {
        MainThreadQueue* queue = nullptr;
        IRenderBackend* backend = nullptr;
        Stage* stage = nullptr;
        VideoStream::Clock clock;
        // None: no countdown.
        BitmapFontPtr font;
    };
    struct Listener {
        std::function<void()> opened;
        std::function<void()> finished;
        std::function<void()> failed;
        std::function<void()> closed;
    };

    HouseAdLayer(Services services, Listener listener);
    ~HouseAdLayer() override;

    // Starts the video; the layer must be on the stage by the next frame.
    void play(const std::filesystem::path& file);
    // Ends the video and takes the layer off the stage; nothing is reported after it.
    void dispose();

    bool opened() const { return _opened; }
    bool finished() const { return _finished; }
    // Whole seconds left, rounded up; 0 once finished or when the length is unknown.
    int secondsLeft() const;
    const std::shared_ptr<Button>& closeButton() const { return _close; }

private:
    void layout();
    void showFirstFrame(const TexturePtr& texture);
    void tick();

    Services _s;
    Listener _listener;
    std::unique_ptr<VideoStream> _stream;
    std::unique_ptr<VideoTexture> _texture;
    std::shared_ptr<Quad> _backdrop;
    std::shared_ptr<Image> _picture;
    std::shared_ptr<Quad> _counterBack;
    std::shared_ptr<TextField> _counter;
    std::shared_ptr<Button> _close;
    ListenerId _resizeListener = 0;
    std::uint32_t _poller = 0;
    double _durationMs = 0;
    int _shownSeconds = -1;
    bool _opened = false;
    bool _finished = false;
    bool _failed = false;
    bool _disposed = false;
};

} // namespace wsp
