#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/sound/PcmStream.h"
#include "platform/sound/SoundChannel.h"

struct Mix_Chunk;

namespace wsp {

class SoundMixer;

// One sound. load() reads the file on the mixer's decoder thread; "complete" or "ioError"
// {errorID, text} follows on the display thread. play() starts a new channel. The mixer must
// outlive its sounds; a sound going away stops its channels.
// A plain PCM WAV is not decoded into the mixer's format: one of STREAM_FROM_MS or longer (music,
// the ambience) is read from its file while it plays, a shorter one keeps only the file's own
// samples; each play converts them as it goes. Other files (OGG, MP3, compressed WAV) are
// decoded whole by SDL_mixer.
class Sound : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr int DECODE_ERROR = 2038;
    static constexpr double STREAM_FROM_MS = 3000;

    explicit Sound(SoundMixer& mixer);
    ~Sound() override;

    void load(const std::filesystem::path& file);
    bool loaded() const { return _chunk != nullptr || _pcm.has_value(); }
    // Played from its file rather than from memory.
    bool streamed() const { return _pcm.has_value() && _samples == nullptr; }
    // Length in milliseconds; 0 before loading.
    double length() const;

    // From `startMs` into the sound, `loops` extra repeats (negative: none), at `volume` 0..1.
    // Null when no channel is free or nothing is loaded.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1);

private:
    std::shared_ptr<SoundChannel> playPcm(double startMs, int loops, double volume);
    // Claims a mixer channel (unless `slot` is one already) and plays `chunk` on it.
    std::shared_ptr<SoundChannel> start(std::shared_ptr<SoundChannel> channel, Mix_Chunk* chunk, int loops, double volume,
                                        int slot = -1);

    SoundMixer& _mixer;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    Mix_Chunk* _chunk = nullptr;
    std::optional<PcmStream::Format> _pcm;
    std::shared_ptr<const std::vector<std::uint8_t>> _samples; // null while streamed
    std::filesystem::path _file;
    std::vector<std::weak_ptr<SoundChannel>> _channels; // stopped before the samples go
};

} // namespace wsp
