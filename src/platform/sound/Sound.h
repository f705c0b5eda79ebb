#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/sound/SoundChannel.h"

struct Mix_Chunk;

namespace wsp {

class SoundMixer;

// One decoded sound. load() reads and decodes the file (WAV, OGG, MP3 as SDL_mixer knows them)
// on the mixer's decoder thread; "complete" or "ioError" {errorID, text} follows on the display thread.
// play() starts a new channel. The mixer must outlive its sounds; a sound going away stops its
// channels.
class Sound : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr int DECODE_ERROR = 2038;

    explicit Sound(SoundMixer& mixer);
    ~Sound() override;

    void load(const std::filesystem::path& file);
    bool loaded() const { return _chunk != nullptr; }
    // Length in milliseconds; 0 before loading.
    double length() const;

    // From `startMs` into the sound, `loops` extra repeats (negative: none), at `volume` 0..1.
    // Null when no channel is free or nothing is loaded.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1);

private:
    SoundMixer& _mixer;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    Mix_Chunk* _chunk = nullptr;
    std::vector<std::weak_ptr<SoundChannel>> _channels; // stopped before the samples go
};

} // namespace wsp
