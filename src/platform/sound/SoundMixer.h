#pragma once

#include <atomic>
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
// The device is opened on the decoder thread, before any decode: probing the sound system takes
// a good part of a second on some machines, and the first frame must not wait for it. Loads
// asked for meanwhile are answered once it is up (or failed, with an "ioError", if it never
// comes); until then nothing plays. A mixer taken down while the device opens waits for the
// opening to end and closes it again.
class SoundMixer {
public:
    // Milliseconds of a monotonic clock; channel positions are read from it.
    using Clock = std::function<std::uint64_t()>;
    // Opens SDL's audio device through SDL_mixer (openDevice unless given): true when it is
    // up, else false with the reason in `error`. `stopping` turns true when the mixer is being
    // taken down; the opening may give up then.
    using Opener = std::function<bool(std::string& error, const std::atomic<bool>& stopping)>;
    enum class Device { Opening, Open, Failed };

    SoundMixer(MainThreadQueue& queue, bool dummyDriver, Clock clock = {}, Opener opener = {});
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    static bool openDevice(std::string& error, const std::atomic<bool>& stopping);

    Device device() const { return _device.load(std::memory_order_acquire); }
    // The device is up: sounds can load and play.
    bool available() const { return device() == Device::Open; }
    // Why the device is not up; empty while it opens or once it is.
    std::string error() const;
    // Stops every channel; each reports its completion as stopped, without "soundComplete".
    void stopAll();
    // Bytes of mixed audio per millisecond, for start positions.
    double bytesPerMs() const { return _bytesPerMs; }
    int frameBytes() const { return _frameBytes; }
    const PcmStream::Target& target() const { return _target; }
    std::uint64_t now() const { return _clock(); }
    // Waits until the device's opening and every decode asked for so far have finished and
    // posted their results, so the next drain of the queue announces them. Headless runs call it
    // each frame: their frames run flat out, and a decode then costs the same frames as on a
    // player's 60 Hz screen.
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
    // On the decoder thread, before the first decode.
    void openOnDecoderThread();
    static void onFinished(int channel);
    void finished(int channel);

    MainThreadQueue& _queue;
    Opener _opener;
    // Written by the decoder thread; what it sets up before Open is read by the display
    // thread only once it sees Open.
    std::atomic<Device> _device{Device::Opening};
    std::atomic<bool> _stopping{false};
    // SDL_mixer's device was opened by this mixer and is closed with it (read after the join).
    bool _deviceOpened = false;
    std::string _error; // under _decodeMutex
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
    mutable std::mutex _decodeMutex;
    std::condition_variable _decodeWake;
    std::condition_variable _decodeIdle;
    std::deque<std::function<void()>> _decodeJobs;
    int _decoding = 0; // queued or running
    bool _decodeStop = false;
    SDL_Thread* _decoder = nullptr;
};

} // namespace wsp
