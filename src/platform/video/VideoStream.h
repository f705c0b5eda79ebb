#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/async/MainThreadQueue.h"
#include "platform/events/EventDispatcher.h"
#include "platform/video/VideoDecoder.h"

namespace wsp {

// Plays the picture of a local video file. A worker thread decodes a few pictures ahead; they come
// back through the main-thread queue, and once a frame (a poller of the queue) the newest picture
// that is due by the clock goes to the frame sink, the video's texture. Late pictures are dropped,
// never waited for: the display thread does not block on decoding.
// Events, on the display thread:
// - "metadata" {width, height, duration} (duration in ms, 0 when the file does not say), once
//   the file is open, then "status" {code: "start"};
// - "status" {code: "stop"} once, when playback has stopped: after the last picture has had its
//   time, or at once after an error that ends it;
// - "asyncError" {errorID, text}: the file is missing (3003), refused (3001) or not a video we
//   can show (2038), or the sink refused a picture; playback stops right after.
// close() ends playback silently. The queue must outlive the stream. Sound is not played.
class VideoStream : public EventDispatcher {
public:
    static constexpr const char* METADATA = "metadata";
    static constexpr const char* STATUS = "status";
    static constexpr const char* ASYNC_ERROR = "asyncError";
    static constexpr const char* START = "start";
    static constexpr const char* STOP = "stop";

    // Milliseconds of a monotonic clock; pictures are due by it.
    using Clock = std::function<std::uint64_t()>;
    // Shows a picture; false with `error` set when it cannot.
    using FrameSink = std::function<bool(const PixelImage& picture, std::string& error)>;

    explicit VideoStream(MainThreadQueue& queue, Clock clock = {});
    ~VideoStream() override;

    // Starts playing the file from its beginning, ending any playback before it.
    void play(const std::filesystem::path& file);
    // Stops decoding and frees the pictures; no events follow.
    void close();

    // One sink at a time: a new one takes over. Clearing names the owner, so an old texture going
    // away does not unhook the one that took its place.
    void setFrameSink(FrameSink sink, const void* owner) {
        _sink = std::move(sink);
        _sinkOwner = owner;
    }
    void clearFrameSink(const void* owner) {
        if (owner != _sinkOwner) return;
        _sink = nullptr;
        _sinkOwner = nullptr;
    }
    bool playing() const { return _playing; }
    int videoWidth() const { return _width; }
    int videoHeight() const { return _height; }
    // Time of the picture last shown, ms from the first; -1 before the first.
    double time() const { return _shownMs; }
    // Token that lives as long as the stream; textures use it to know whether it is still there.
    std::weak_ptr<int> aliveToken() const { return _alive; }

private:
    // What the worker and the display thread share for one play.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::atomic<bool> cancelled{false};
        int inFlight = 0; // pictures handed over and not yet shown or dropped
    };
    static constexpr int kAhead = 3;

    void decode(std::shared_ptr<Shared> shared, std::filesystem::path file, std::weak_ptr<int> token);
    void tick();
    void release(int count);
    void stop();
    void error(int errorID, const std::string& text);

    MainThreadQueue& _queue;
    Clock _clock;
    FrameSink _sink;
    const void* _sinkOwner = nullptr;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::shared_ptr<int> _playToken; // reset when a play ends, so its late posts are dropped
    std::shared_ptr<Shared> _shared;
    std::thread _worker;
    MainThreadQueue::PollerId _poller = 0;

    bool _playing = false;
    int _width = 0;
    int _height = 0;
    std::deque<VideoFrame> _pending;
    bool _decodingDone = false;
    double _endMs = 0;
    bool _clockStarted = false;
    std::uint64_t _startClock = 0;
    double _shownMs = -1;
};

} // namespace wsp
