#include "platform/sound/SoundChannel.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/sound/SoundMixer.h"

namespace wsp {

SoundChannel::SoundChannel(SoundMixer& mixer, double startMs, double lengthMs)
    : _mixer(mixer), _startMs(startMs), _lengthMs(lengthMs), _startTicks(mixer.now()) {}

SoundChannel::~SoundChannel() {
    if (_channel >= 0) {
        _mixer.release(_channel, this);
        Mix_HaltChannel(_channel);
    }
    if (_view != nullptr) Mix_FreeChunk(_view); // a view does not own its samples
}

void SoundChannel::stop() {
    if (_channel < 0 || _stopping) return;
    _stopping = true;
    _stoppedAt = position();
    Mix_HaltChannel(_channel);
}

void SoundChannel::setVolume(double volume) {
    _volume = std::clamp(volume, 0.0, 1.0);
    if (_channel >= 0) Mix_Volume(_channel, static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME)));
}

double SoundChannel::position() const {
    if (_stoppedAt >= 0) return _stoppedAt;
    const double elapsed = static_cast<double>(_mixer.now() - _startTicks);
    const double part = _lengthMs - _startMs; // one pass from the start position
    if (part <= 0) return _startMs;
    return _startMs + std::fmod(elapsed, part);
}

void SoundChannel::ended(bool natural) {
    if (_stoppedAt < 0) _stoppedAt = natural ? _lengthMs : position();
    _channel = -1;
    // A listener may drop the last owner of this channel; it stays alive until the dispatch is over.
    const std::shared_ptr<SoundChannel> keep = weak_from_this().lock();
    if (natural) dispatchEventWith(SOUND_COMPLETE);
}

} // namespace wsp
