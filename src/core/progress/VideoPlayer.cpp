/*
 * Runs one movie from start to completion. play() opens the stream, whose first decoded frame
 * becomes a picture in the container and whose stop status triggers the completion handler.
 * Disposal tears this down without marking the movie completed.
 */
#include "core/progress/VideoPlayer.h"

#include <cstdint>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/video/VideoStream.h"
#include "platform/video/VideoTexture.h"

namespace wsp {

VideoPlayer::VideoPlayer(Services services, std::string path, std::function<void()> onComplete)
    : _s(std::move(services)), _path(std::move(path)), _onComplete(std::move(onComplete)) {}

VideoPlayer::~VideoPlayer() { dispose(); }

void VideoPlayer::play() {
    if (_stream || _completed) return;
    _stream = std::make_unique<VideoStream>(*_s.queue, _s.clock);
    // Subscribed before the stream starts, so that an early stop is not missed.
    _statusListener = _stream->addEventListener(VideoStream::STATUS, [this](const Event& event) {
        if (event.data()["code"].asString() == VideoStream::STOP) stopped();
    });
    // Without a backend no picture appears, but the stream still runs and completion is still
    // reported.
    if (_s.backend != nullptr) {
        _texture = std::make_unique<VideoTexture>(*_s.backend, *_stream,
                                                  [this](const TexturePtr& texture) { showFirstFrame(texture); });
    }
    _stream->play(_s.folder / _path);
}

void VideoPlayer::showFirstFrame(const TexturePtr& texture) {
    if (!texture || _s.container == nullptr || _s.stage == nullptr) return;
    _picture = std::make_shared<Image>(texture);
    _picture->setName(PICTURE_NAME);
    const double w = _s.stage->stageWidth();
    const double h = _s.stage->stageHeight();
    // A 400x250 movie on a 1000x500 stage is scaled by 2 to 800x500 and placed at x 100, y 0.
    const double scale = w > h ? h / _picture->height() : w / _picture->width();
    _picture->setScale(scale);
    // Whole pixels: the spare width or height is cut to an integer, then halved rounding down,
    // so a movie wider than the stage stands one pixel further left rather than on a fraction.
    auto half = [](double spare) { return static_cast<double>(static_cast<std::int32_t>(spare) >> 1); };
    _picture->setPosition(half(w - _picture->width()), half(h - _picture->height()));
    _s.container->addChild(_picture);
}

void VideoPlayer::stopped() {
    if (_completed) return;
    // Set before the handler runs, so a repeated stop or a play() from inside it does nothing.
    _completed = true;
    if (_onComplete) {
        // The local copy keeps the callable alive if the handler destroys this player.
        auto done = _onComplete;
        done();
    }
}

void VideoPlayer::dispose() {
    if (_stream) {
        // Detached first, so a status sent while closing cannot reach stopped().
        _stream->removeEventListener(VideoStream::STATUS, _statusListener);
        _stream->close();
    }
    // The texture was built on a reference to the stream, so it goes first.
    _texture.reset();
    _stream.reset();
    if (_picture) _picture->removeFromParent(true);
    _picture.reset();
}

} // namespace wsp
