/*
 * Carries decoded pictures from a worker thread to a sink on the display thread, timed by a clock.
 * play() starts the worker and a poller; decode() posts closures to the queue, which fill
 * _pending, and tick() shows what is due and hands back its places so the worker can go on. Two
 * tokens guard the callbacks: _alive tells whether the stream still exists and _playToken whether
 * the same play is running.
 */
#include "platform/video/VideoStream.h"

#include <chrono>

#include "platform/core/RuntimeError.h"

namespace wsp {

VideoStream::VideoStream(MainThreadQueue& queue, Clock clock) : _queue(queue), _clock(std::move(clock)) {
    if (!_clock) {
        _clock = [] {
            return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now().time_since_epoch())
                                                  .count());
        };
    }
}

VideoStream::~VideoStream() { close(); }

void VideoStream::play(const std::filesystem::path& file) {
    // Assigning to a std::thread that is still joinable ends the program, so the previous worker
    // has to be joined first.
    close();
    _playing = true;
    _width = _height = 0;
    _playToken = std::make_shared<int>(0);
    _shared = std::make_shared<Shared>();
    _poller = _queue.addPoller([this] { tick(); });
    _worker = std::thread(&VideoStream::decode, this, _shared, file, std::weak_ptr<int>(_playToken));
}

void VideoStream::close() {
    if (_shared) {
        {
            // Set under the mutex so that the worker cannot test the flag, miss the notification
            // and then sleep, which would leave join() waiting for good.
            std::lock_guard lock(_shared->mutex);
            _shared->cancelled = true;
        }
        _shared->wake.notify_all();
    }
    if (_worker.joinable()) _worker.join();
    _shared.reset();
    // Closures the worker posted before the join may still be in the queue; with the token gone
    // they do nothing.
    _playToken.reset();
    if (_poller != 0) {
        _queue.removePoller(_poller);
        _poller = 0;
    }
    _pending.clear();
    _playing = false;
    _decodingDone = false;
    _clockStarted = false;
    _endMs = 0;
    _shownMs = -1;
}

// Worker thread: touches only its arguments and the queue; everything else happens in the posted
// closures, on the display thread, and only while the play that posted them is still current.
void VideoStream::decode(std::shared_ptr<Shared> shared, std::filesystem::path file, std::weak_ptr<int> token) {
    auto current = [token] { return !token.expired(); };
    try {
        VideoDecoder decoder(file, shared->cancelled);
        _queue.post([this, current, w = decoder.width(), h = decoder.height(), ms = decoder.durationMs()] {
            if (!current()) return;
            _width = w;
            _height = h;
            // A listener may close, replay or destroy the stream. _alive is tested first, since
            // reading _playToken needs a living object.
            const std::weak_ptr<int> alive = _alive;
            const auto play = _playToken;
            dispatchEventWith(METADATA, false, Value::object({{"width", w}, {"height", h}, {"duration", ms}}));
            if (alive.expired() || _playToken != play) return;
            dispatchEventWith(STATUS, false, Value::object({{"code", START}}));
        });
        VideoFrame frame;
        while (decoder.next(frame)) {
            {
                std::unique_lock lock(shared->mutex);
                // With kAhead at 3 the worker decodes a fourth picture and waits here holding it,
                // until tick() releases a place or close() cancels.
                shared->wake.wait(lock, [&] { return shared->cancelled || shared->inFlight < kAhead; });
                if (shared->cancelled) return;
                ++shared->inFlight;
            }
            _queue.post([this, current, picture = std::move(frame)] {
                if (!current()) return;
                _pending.push_back(picture);
                if (_shownMs < 0) tick(); // the first picture goes up without waiting for the next frame
            });
            frame = {};
        }
        if (shared->cancelled) return;
        _queue.post([this, current, end = decoder.endMs()] {
            if (!current()) return;
            _decodingDone = true;
            _endMs = end;
            tick();
        });
    } catch (const RuntimeError& e) {
        _queue.post([this, current, id = e.errorID(), text = std::string(e.what())] {
            if (current()) error(id, text);
        });
    } catch (const std::exception& e) {
        _queue.post([this, current, text = file.string() + ": " + e.what()] {
            if (current()) error(VideoDecoder::DECODE_ERROR, text);
        });
    }
}

void VideoStream::tick() {
    if (!_playing) return;
    const std::uint64_t now = _clock();
    // Time runs from the first picture's arrival, so opening the file does not make it late.
    if (!_pending.empty() && !_clockStarted) {
        _clockStarted = true;
        _startClock = now;
    }
    const double elapsed = _clockStarted && now > _startClock ? static_cast<double>(now - _startClock) : 0.0;
    // With pictures at 40, 80 and 120 ms and 90 elapsed, due becomes 2: 80 is shown, 40 is
    // dropped, and both places are released.
    std::size_t due = 0;
    while (due < _pending.size() && _pending[due].timeMs <= elapsed) ++due;
    if (due > 0) {
        // Only the newest due picture is worth an upload; the ones before it are already late.
        const VideoFrame picture = std::move(_pending[due - 1]);
        _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(due));
        release(static_cast<int>(due));
        _shownMs = picture.timeMs;
        if (_sink) {
            const std::weak_ptr<int> alive = _alive;
            const auto play = _playToken;
            std::string why;
            const bool shown = _sink(picture.image, why);
            if (alive.expired() || _playToken != play) return; // the sink's owner closed or replayed us
            if (!shown) return error(VideoDecoder::DECODE_ERROR, "cannot show the picture: " + why);
        }
    }
    // The last picture keeps its full time: one at 80 ms lasting 40 sets _endMs to 120, and
    // playback stops no sooner.
    if (_decodingDone && _pending.empty() && (!_clockStarted || elapsed >= _endMs)) stop();
}

void VideoStream::release(int count) {
    if (!_shared) return;
    {
        std::lock_guard lock(_shared->mutex);
        _shared->inFlight -= count;
    }
    _shared->wake.notify_all();
}

void VideoStream::stop() {
    // close() comes first so that a listener sees an idle stream and can call play() from the
    // event.
    close();
    dispatchEventWith(STATUS, false, Value::object({{"code", STOP}}));
}

void VideoStream::error(int errorID, const std::string& text) {
    const std::weak_ptr<int> alive = _alive;
    const auto play = _playToken;
    dispatchEventWith(ASYNC_ERROR, false, Value::object({{"errorID", errorID}, {"text", text}}));
    if (alive.expired() || _playToken != play) return;
    stop();
}

} // namespace wsp
