#pragma once

#include <cstdint>
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/sound/PcmStream.h"

struct Mix_Chunk;

namespace wsp {

class SoundMixer;

// One playing instance of a sound. "soundComplete" is sent when it plays out by itself (not after
// stop() or the mixer's stopAll()). position() is the milliseconds reached into the sound,
// counted from the start position by the mixer's clock.
class SoundChannel : public EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    ~SoundChannel() override;

    void stop();
    void setVolume(double volume);
    double volume() const { return _volume; }
    double position() const;
    bool playing() const { return _channel >= 0; }

private:
    friend class Sound;
    friend class SoundMixer;
    SoundChannel(SoundMixer& mixer, double startMs, double lengthMs);
    // The mixer channel ended: by itself (`natural`) or stopped.
    void ended(bool natural);

    SoundMixer& _mixer;
    int _channel = -1;
    Mix_Chunk* _view = nullptr; // the part of the sound from the start position on
    // The samples a silent chunk is overwritten with; the audio thread is done with it once the
    // mixer channel is halted or has ended.
    std::unique_ptr<PcmStream> _stream;
    double _startMs;
    double _lengthMs;
    std::uint64_t _startTicks = 0;
    double _stoppedAt = -1;
    double _volume = 1;
    bool _stopping = false;
};

} // namespace wsp
