/*
 * Loads one sound off the display thread and starts plays of it on mixer channels. load() hands a
 * job to the mixer's decoder, which ends with either a decoded chunk or a PCM description; the
 * result is posted back and stored before the event goes out. play() follows whichever is held: a
 * chunk goes to the mixer directly, while PCM runs through playPcm(), where a stream fills in over
 * a looping silent chunk. Both end in start(), which sets the volume and remembers the channel so
 * that the destructor can stop it.
 */
#include "platform/sound/Sound.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/files/Files.h"
#include "platform/sound/SoundMixer.h"

namespace wsp {

Sound::Sound(SoundMixer& mixer) : _mixer(mixer) {}

Sound::~Sound() {
    // Expires the token first, so a load result still queued frees its chunk instead of touching
    // this object. Channels are stopped before the chunk is freed because they may be playing from
    // its memory.
    _alive.reset();
    for (auto& weak : _channels) {
        if (auto c = weak.lock()) c->stop();
    }
    if (_chunk != nullptr) Mix_FreeChunk(_chunk);
}

double Sound::length() const {
    if (_pcm) return _pcm->lengthMs();
    if (_chunk == nullptr || _mixer.bytesPerMs() <= 0) return 0;
    return _chunk->alen / _mixer.bytesPerMs();
}

void Sound::load(const std::filesystem::path& file) {
    // The job holds only a weak token, so it doesn't keep the sound alive. It carries the this
    // pointer along, but uses it only in the posted part, after the token has been checked.
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue& queue = _mixer._queue;
    // Run after the device's opening: whether it came up is known by then.
    _mixer.decode([this, alive, &queue, file, mixer = &_mixer] {
        Mix_Chunk* chunk = nullptr;
        std::optional<PcmStream::Format> pcm;
        std::shared_ptr<std::vector<std::uint8_t>> samples;
        Value error;
        try {
            if (!mixer->available()) throw RuntimeError(DECODE_ERROR, "no audio device: " + mixer->error());
            pcm = PcmStream::probe(file);
            // For a long sound samples stays null, and that null is what later tells
            // PcmStream::open() to read from the file.
            if (pcm && pcm->lengthMs() < STREAM_FROM_MS) {
                samples = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(pcm->dataBytes));
                std::FILE* in = std::fopen(file.c_str(), "rb");
                const bool read = in != nullptr && std::fseek(in, static_cast<long>(pcm->dataOffset), SEEK_SET) == 0 &&
                                  std::fread(samples->data(), 1, samples->size(), in) == samples->size();
                if (in != nullptr) std::fclose(in);
                if (!read) throw RuntimeError(DECODE_ERROR, file.string() + ": the samples could not be read");
            } else if (!pcm) {
                // SDL reads straight from these bytes without copying them, so they must stay in
                // scope until the stream is closed.
                const Files::Bytes bytes = Files::readBytes(file);
                SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
                // Closed here rather than by the mixer: it leaves the stream open when a file fails to decode.
                chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
                if (rw != nullptr) SDL_RWclose(rw);
                if (chunk == nullptr) throw RuntimeError(DECODE_ERROR, file.string() + ": " + Mix_GetError());
            }
        } catch (const RuntimeError& e) {
            error = Value::object({{"errorID", e.errorID()}, {"text", e.what()}});
            // A short WAV may fail after its format was recognised. Clearing the format leaves
            // neither result set, which is how the posted part knows to send the error.
            pcm.reset();
        }
        queue.post([this, alive, chunk, pcm, samples, file, error] {
            if (alive.expired()) {
                if (chunk != nullptr) Mix_FreeChunk(chunk);
                return;
            }
            // A failed load returns here, so whatever was loaded earlier stays playable.
            if (chunk == nullptr && !pcm) {
                dispatchEventWith(IO_ERROR, false, error);
                return;
            }
            // All four fields are replaced before the event is sent, since a listener may call
            // play() at once.
            if (_chunk != nullptr) Mix_FreeChunk(_chunk);
            _chunk = chunk;
            _pcm = pcm;
            _samples = samples;
            _file = file;
            dispatchEventWith(COMPLETE);
        });
    });
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    if (_pcm) return playPcm(startMs, loops, volume);
    if (_chunk == nullptr || !_mixer.available()) return nullptr;
    const double len = length();
    startMs = std::clamp(startMs, 0.0, len);
    std::shared_ptr<SoundChannel> channel(new SoundChannel(_mixer, startMs, len));
    Mix_Chunk* chunk = _chunk;
    if (startMs > 0) {
        // Whole frames only, so left and right never swap.
        const auto frame = static_cast<Uint32>(_mixer.frameBytes());
        // At 176.4 bytes per millisecond and 4-byte frames, a start of 10.01 ms gives 1765, cut
        // back to 1764.
        Uint32 offset = static_cast<Uint32>(startMs * _mixer.bytesPerMs());
        offset = std::min(offset - offset % frame, _chunk->alen);
        if (offset >= _chunk->alen) return nullptr; // nothing left to play
        // The view points into the chunk's samples without copying them, so the chunk must outlive
        // it. Repeats play the view again and thus begin at startMs, not at the start of the
        // sound.
        channel->_view = Mix_QuickLoad_RAW(_chunk->abuf + offset, _chunk->alen - offset);
        if (channel->_view == nullptr) return nullptr;
        chunk = channel->_view;
    }
    return start(std::move(channel), chunk, loops < 0 ? 0 : loops, volume);
}

std::shared_ptr<SoundChannel> Sound::playPcm(double startMs, int loops, double volume) {
    if (!_mixer.available() || _mixer._silence == nullptr) return nullptr;
    const double len = length();
    startMs = std::clamp(startMs, 0.0, len);
    std::unique_ptr<PcmStream> stream = PcmStream::open(*_pcm, _samples, _file, _mixer.target(), startMs, loops);
    if (!stream) return nullptr;
    // The silent chunk is played as often as the samples last; its last round ends the channel
    // at most one device buffer after them.
    const std::uint64_t rounds = (stream->outputBytes() + _mixer._silence->alen - 1) / _mixer._silence->alen;
    if (rounds == 0) return nullptr;
    std::shared_ptr<SoundChannel> channel(new SoundChannel(_mixer, startMs, len));
    // The effect needs the plain pointer after ownership has moved to the channel, so the stream
    // lives as long as the channel object.
    PcmStream* samples = stream.get();
    channel->_stream = std::move(stream);
    const int slot = _mixer.claim(channel.get());
    if (slot < 0) return nullptr;
    // Registered before the channel starts, so that the first buffer already carries samples
    // rather than silence.
    if (Mix_RegisterEffect(slot, &PcmStream::effect, nullptr, samples) == 0) {
        _mixer.release(slot, channel.get());
        _mixer._slots[static_cast<std::size_t>(slot)].taken = false;
        return nullptr;
    }
    // The mixer counts repeats after the first round. 10000 bytes over a silent chunk of 4096 take
    // 3 rounds, so 2 repeats.
    const auto repeats = static_cast<int>(std::min<std::uint64_t>(rounds - 1, std::numeric_limits<int>::max()));
    return start(std::move(channel), _mixer._silence, repeats, volume, slot);
}

std::shared_ptr<SoundChannel> Sound::start(std::shared_ptr<SoundChannel> channel, Mix_Chunk* chunk, int loops,
                                           double volume, int slot) {
    if (slot < 0) slot = _mixer.claim(channel.get());
    if (slot < 0) return nullptr;
    // Set before playing, so the first buffer is already at the right level; 0.5 becomes 64 of
    // 128.
    Mix_Volume(slot, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    channel->_volume = std::clamp(volume, 0.0, 1.0);
    if (Mix_PlayChannel(slot, chunk, loops) < 0) {
        // A registered effect points into the stream that goes away with the channel, so it must
        // be taken off before the slot can be used again.
        Mix_UnregisterAllEffects(slot);
        _mixer.release(slot, channel.get());
        _mixer._slots[static_cast<std::size_t>(slot)].taken = false; // it never started
        return nullptr;
    }
    channel->_channel = slot;
    // Entries are weak and don't keep channels alive; clearing out dead ones at each start stops
    // the list from growing with every play.
    std::erase_if(_channels, [](const std::weak_ptr<SoundChannel>& w) { return w.expired(); });
    _channels.push_back(channel);
    return channel;
}

} // namespace wsp
