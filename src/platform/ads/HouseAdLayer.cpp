/*
 * Plays one advert file over the stage. play() opens a stream whose events drive the rest: the
 * metadata gives the length, the first texture brings the picture and `opened`, the stop status
 * brings `finished`, and an error brings `failed`. A poller on the queue refreshes the countdown,
 * and layout() places the parts again when the stage is resized. dispose() ends all of this, and
 * the layer cannot be played again after it.
 */
#include "platform/ads/HouseAdLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/async/MainThreadQueue.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/video/VideoTexture.h"

namespace wsp {

namespace {

// A round-cornered look is not worth a texture here: a dark square with a white cross reads as
// "close" on any video.
std::shared_ptr<Button> makeCloseButton() {
    auto button = std::make_shared<Button>();
    button->setName(HouseAdLayer::CLOSE_NAME);
    const double size = HouseAdLayer::CLOSE_SIZE;
    auto back = std::make_shared<Quad>(size, size, 0x000000);
    back->setAlpha(0.55);
    button->addChild(back);
    for (const double angle : {std::numbers::pi / 4, -std::numbers::pi / 4}) {
        auto bar = std::make_shared<Quad>(size * 0.62, 5, 0xFFFFFF);
        // The pivot is the middle of the bar, so both bars cross at the centre: with a size of 56
        // a bar is 34.72 long, its pivot is at 17.36, and it sits at 28, 28.
        bar->setPivotX(size * 0.31);
        bar->setPivotY(2.5);
        bar->setPosition(size / 2, size / 2);
        bar->setRotation(angle);
        bar->setTouchable(false);
        button->addChild(bar);
    }
    return button;
}

} // namespace

HouseAdLayer::HouseAdLayer(Services services, Listener listener) : _s(std::move(services)), _listener(std::move(listener)) {
    setName(NAME);
    _backdrop = std::make_shared<Quad>(1, 1, 0x000000);
    addChild(_backdrop);
    // The counter and its back are made together or not at all, so layout() tests only _counter.
    if (_s.font) {
        _counterBack = std::make_shared<Quad>(CLOSE_SIZE, CLOSE_SIZE, 0x000000);
        _counterBack->setAlpha(0.55);
        _counterBack->setTouchable(false);
        addChild(_counterBack);
        _counter = std::make_shared<TextField>(CLOSE_SIZE, CLOSE_SIZE, "", _s.font, 30, 0xFFFFFF);
        _counter->setHAlign(HAlign::Center);
        _counter->setVAlign(VAlign::Center);
        _counter->setTouchable(false);
        addChild(_counter);
    }
    _close = makeCloseButton();
    _close->addEventListener(Button::TRIGGERED, [this](const Event&) {
        if (_disposed) return;
        // The callback is copied out and the layer taken down first, so the owner hears `closed`
        // when the layer has already left the stage.
        auto closed = _listener.closed;
        dispose();
        if (closed) closed();
    });
    addChild(_close);
    // Touches end here: a window under the advert that listens on the stage (the take-reward
    // window's tap anywhere) must not take the close button's tap for its own.
    addEventListener(TouchEvent::TOUCH, [](const Event& e) { e.stopPropagation(); });
    if (_s.stage != nullptr) {
        _resizeListener = _s.stage->addEventListener(Stage::RESIZE, [this](const Event&) { layout(); });
    }
    layout();
}

HouseAdLayer::~HouseAdLayer() { dispose(); }

void HouseAdLayer::play(const std::filesystem::path& file) {
    // One file per layer: a second call is ignored.
    if (_disposed || _stream || _s.queue == nullptr) return;
    _stream = std::make_unique<VideoStream>(*_s.queue, _s.clock);
    _stream->addEventListener(VideoStream::METADATA, [this](const Event& e) { _durationMs = e.data()["duration"].asNumber(); });
    _stream->addEventListener(VideoStream::ASYNC_ERROR, [this](const Event&) {
        if (_failed || _finished) return;
        _failed = true;
        // Reported from the queue: the stream is inside its own tick here.
        auto failed = _listener.failed;
        _s.queue->post([failed] {
            if (failed) failed();
        });
    });
    _stream->addEventListener(VideoStream::STATUS, [this](const Event& e) {
        // The end counts only after a first picture and without an error, so no reward comes for a
        // video that was never seen. Without a backend there is no texture, _opened stays false
        // and `finished` is not reported.
        if (e.data()["code"].asString() != VideoStream::STOP || _failed || _finished || !_opened) return;
        _finished = true;
        if (_counter) _counter->setVisible(false);
        if (_counterBack) _counterBack->setVisible(false);
        if (_listener.finished) _listener.finished();
    });
    if (_s.backend != nullptr) {
        _texture = std::make_unique<VideoTexture>(*_s.backend, *_stream, [this](const TexturePtr& t) { showFirstFrame(t); });
    }
    _poller = _s.queue->addPoller([this] { tick(); });
    _stream->play(file);
}

void HouseAdLayer::showFirstFrame(const TexturePtr& texture) {
    if (!texture || _disposed) return;
    _picture = std::make_shared<Image>(texture);
    _picture->setName(PICTURE_NAME);
    _picture->setTouchable(false);
    // Index 1 is above the backdrop and below the counter and the close button.
    addChildAt(_picture, 1);
    layout();
    _opened = true;
    tick();
    if (_listener.opened) _listener.opened();
}

void HouseAdLayer::layout() {
    if (_s.stage == nullptr) return;
    const double w = _s.stage->stageWidth();
    const double h = _s.stage->stageHeight();
    _backdrop->setSize(w, h);
    if (_picture) {
        // Back to scale 1 first, so that the size read next is the picture's own and not that of
        // the last layout.
        _picture->setScale(1);
        const double pw = _picture->width(), ph = _picture->height();
        if (pw > 0 && ph > 0) {
            // On a 1000 by 600 stage, a 400 by 300 picture gets scale 2 and stands at 100, 0. An
            // 800 by 300 one becomes 1600 wide and starts at -300, cut off equally on both sides.
            _picture->setScale(w > h ? h / ph : w / pw);
            auto half = [](double spare) { return std::floor(std::trunc(spare) / 2); };
            _picture->setPosition(half(w - _picture->width()), half(h - _picture->height()));
        }
    }
    if (_counter) {
        _counterBack->setPosition(MARGIN, MARGIN);
        _counter->setPosition(MARGIN, MARGIN);
    }
    _close->setPosition(w - MARGIN - CLOSE_SIZE, MARGIN);
}

int HouseAdLayer::secondsLeft() const {
    if (_finished || _durationMs <= 0 || !_stream) return 0;
    const double shown = std::max(0.0, _stream->time());
    // With a length of 5000 ms and 1200 shown, 3.8 becomes 4. The small subtraction keeps a
    // rounding error just above 3 from reading as 4.
    return std::max(0, static_cast<int>(std::ceil((_durationMs - shown) / 1000.0 - 1e-9)));
}

void HouseAdLayer::tick() {
    if (!_counter || _finished) return;
    const int left = secondsLeft();
    // The text is set only when the second changes. _shownSeconds starts at -1, so the first tick
    // writes; 0 gives an empty text, so an unknown length shows no number.
    if (left == _shownSeconds) return;
    _shownSeconds = left;
    _counter->setText(left > 0 ? std::to_string(left) : std::string());
}

void HouseAdLayer::dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_poller != 0 && _s.queue != nullptr) _s.queue->removePoller(_poller);
    _poller = 0;
    if (_stream) _stream->close();
    // The texture was built on the stream, so it is released first.
    _texture.reset();
    _stream.reset();
    if (_s.stage != nullptr) _s.stage->removeEventListener(Stage::RESIZE, _resizeListener);
    removeFromParent();
}

} // namespace wsp
