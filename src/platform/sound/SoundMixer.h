#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/async/MainThreadQueue.h"
#include "platform/sound/PcmStream.h"

struct SDL_Thread;
struct Mix_Chunk;

namespace wsp {

class SoundChannel;

// The audio device and its mixing channels, through SDL2_mixer. SDL_mixer keeps one device per
// process and reports finished channels through one global callback, so only one mixer may exist
// at a time; a second constructor call fails (available() false). With `dummyDriver` SDL's
// silent "dummy" driver is used, for headless runs and CI: channels still play out in real time.
// Finished channels are reported on the display thread through the main-thread queue.
class SoundMixer {
public:
    // Milliseconds of a monotonic clock; channel positions are read from it.
    using Clock = std::function<std::uint64_t()>;

    SoundMixer(MainThreadQueue& queue, bool dummyDriver, Clock clock = {});
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    bool available() const { return _open; }
    const std::string& error() const { return _error; }
    // Stops every channel; each reports its completion as stopped, without "soundComplete".
    void stopAll();
    // Bytes of mixed audio per millisecond, for start positions.
    double bytesPerMs() const { return _bytesPerMs; }
    int frameBytes() const { return _frameBytes; }
    const PcmStream::Target& target() const { return _target; }
    std::uint64_t now() const { return _clock(); }
    // Waits until every decode asked for so far has finished and posted its result, so the
    // next drain of the queue announces it. Headless runs call it each frame: their frames run
    // flat out, and a decode then costs the same frames as on a player's 60 Hz screen.
    void awaitDecoding();

private:
    friend class SoundChannel;
    friend class Sound;
    // A free mixer channel for `owner`, or -1.
    int claim(SoundChannel* owner);
    void release(int channel, SoundChannel* owner);
    // Decoding runs on a thread SDL itself started, since SDL frees its per-thread error text
    // only for its own threads.
    void decode(std::function<void()> job);
    static int decodeLoop(void* self);
    static void onFinished(int channel);
    void finished(int channel);

    MainThreadQueue& _queue;
    bool _open = false;
    std::string _error;
    double _bytesPerMs = 0;
    int _frameBytes = 4;
    PcmStream::Target _target;
    // Played under a stream's samples, looped as often as the stream is long.
    std::vector<std::uint8_t> _silenceBytes;
    Mix_Chunk* _silence = nullptr;
    Clock _clock;
    // A slot stays taken until its end has come back through the queue, so a late report of
    // one play can never end the next play on the same mixer channel.
    struct Slot {
        SoundChannel* owner = nullptr;
        bool taken = false;
    };
    std::vector<Slot> _slots;
    std::mutex _decodeMutex;
    std::condition_variable _decodeWake;
    std::condition_variable _decodeIdle;
    std::deque<std::function<void()>> _decodeJobs;
    int _decoding = 0; // queued or running
    bool _decodeStop = false;
    SDL_Thread* _decoder = nullptr;
};

} // namespace wsp
