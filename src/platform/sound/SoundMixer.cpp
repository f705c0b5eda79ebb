#include "platform/sound/SoundMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

#include "platform/sound/SoundChannel.h"

namespace wsp {

namespace {
// SDL_mixer's finished-channel callback carries no user data: the one open mixer.
std::atomic<SoundMixer*> openMixer{nullptr};
constexpr int kChannels = 32;
constexpr int kBufferFrames = 1024;
} // namespace

SoundMixer::SoundMixer(MainThreadQueue& queue, bool dummyDriver, Clock clock, Opener opener)
    : _queue(queue), _opener(opener ? std::move(opener) : Opener(&SoundMixer::openDevice)),
      _clock(clock ? std::move(clock) : Clock([] { return SDL_GetTicks64(); })) {
    SoundMixer* none = nullptr;
    if (!openMixer.compare_exchange_strong(none, this)) {
        _error = "another sound mixer is open";
        _device = Device::Failed;
        return;
    }
    // Hints are set on the display thread: SDL reads them unlocked.
    if (dummyDriver) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    _decoding = 1; // the opening, the decoder thread's first job
    _decoder = SDL_CreateThread(&SoundMixer::decodeLoop, "sound decoder", this);
    if (_decoder == nullptr) {
        _error = SDL_GetError();
        _decoding = 0;
        _device = Device::Failed;
        openMixer = nullptr;
    }
}

bool SoundMixer::openDevice(std::string& error, const std::atomic<bool>& stopping) {
    if (stopping) {
        error = "the game ended before the audio device opened";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void SoundMixer::openOnDecoderThread() {
    std::string error;
    if (!_opener(error, _stopping)) {
        std::lock_guard lock(_decodeMutex);
        _error = error.empty() ? "no audio device" : error;
        _device.store(Device::Failed, std::memory_order_release);
        return;
    }
    _deviceOpened = true;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    _frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    _bytesPerMs = freq / 1000.0 * _frameBytes;
    _target = {format, channels, freq};
    // A frame longer than a device buffer: SDL_mixer never reports the end of a looped chunk
    // whose last round fits whole into the buffer being mixed.
    _silenceBytes.assign(static_cast<std::size_t>((kBufferFrames + 1) * _frameBytes), 0);
    _silence = Mix_QuickLoad_RAW(_silenceBytes.data(), static_cast<Uint32>(_silenceBytes.size()));
    Mix_AllocateChannels(kChannels);
    _slots.resize(kChannels);
    Mix_ChannelFinished(&SoundMixer::onFinished);
    _device.store(Device::Open, std::memory_order_release);
}

std::string SoundMixer::error() const {
    std::lock_guard lock(_decodeMutex);
    return _error;
}

void SoundMixer::decode(std::function<void()> job) {
    {
        std::unique_lock lock(_decodeMutex);
        if (_decoder == nullptr) {
            // No thread and no device: the job only fails, at once.
            lock.unlock();
            job();
            return;
        }
        _decodeJobs.push_back(std::move(job));
        ++_decoding;
    }
    _decodeWake.notify_one();
}

void SoundMixer::awaitDecoding() {
    std::unique_lock lock(_decodeMutex);
    if (_decoder == nullptr) return;
    _decodeIdle.wait(lock, [this] { return _decoding == 0; });
}

int SoundMixer::decodeLoop(void* self) {
    auto* mixer = static_cast<SoundMixer*>(self);
    mixer->openOnDecoderThread();
    std::unique_lock lock(mixer->_decodeMutex);
    if (--mixer->_decoding == 0) mixer->_decodeIdle.notify_all();
    for (;;) {
        mixer->_decodeWake.wait(lock, [mixer] { return mixer->_decodeStop || !mixer->_decodeJobs.empty(); });
        // Taken down: the sounds still waiting for a decode are gone with their owners.
        if (mixer->_decodeStop) return 0;
        auto job = std::move(mixer->_decodeJobs.front());
        mixer->_decodeJobs.pop_front();
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        if (--mixer->_decoding == 0) mixer->_decodeIdle.notify_all();
    }
}

SoundMixer::~SoundMixer() {
    if (_decoder != nullptr) {
        {
            std::lock_guard lock(_decodeMutex);
            _decodeStop = true;
        }
        _stopping = true;
        _stopping.notify_all();
        _decodeWake.notify_all();
        // Waits for an opening still under way: SDL's device cannot be abandoned half-open.
        SDL_WaitThread(_decoder, nullptr);
    }
    if (_deviceOpened) {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (Slot& s : _slots) {
            if (s.owner != nullptr) s.owner->ended(false);
        }
        if (_silence != nullptr) Mix_FreeChunk(_silence);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The last one out releases SDL's own state (the driver hint among it).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    if (openMixer.load() == this) openMixer = nullptr;
}

void SoundMixer::onFinished(int channel) {
    // The audio thread, or the caller of a halt: hand it to the display thread.
    SoundMixer* mixer = openMixer.load();
    if (mixer == nullptr) return;
    mixer->_queue.post([mixer, channel] {
        if (openMixer.load() == mixer) mixer->finished(channel);
    });
}

void SoundMixer::finished(int channel) {
    if (channel < 0 || channel >= static_cast<int>(_slots.size())) return;
    Slot& slot = _slots[static_cast<std::size_t>(channel)];
    SoundChannel* owner = slot.owner;
    slot.owner = nullptr;
    slot.taken = false;
    if (owner != nullptr) owner->ended(!owner->_stopping);
}

int SoundMixer::claim(SoundChannel* owner) {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i].taken) {
            _slots[i] = {owner, true};
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SoundMixer::release(int channel, SoundChannel* owner) {
    // The owner goes away; the slot is freed when the end of its play comes back.
    if (channel < 0 || channel >= static_cast<int>(_slots.size())) return;
    Slot& slot = _slots[static_cast<std::size_t>(channel)];
    if (slot.owner == owner) slot.owner = nullptr;
}

void SoundMixer::stopAll() {
    if (!available()) return; // nothing plays before the device is up
    for (Slot& s : _slots) {
        if (s.owner != nullptr) s.owner->_stopping = true;
    }
    Mix_HaltChannel(-1);
}

} // namespace wsp
