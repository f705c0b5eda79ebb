/*
 * Plays one sound id through the channel of its newest play. Listening to that channel's
 * completion is what drives endless repeats and the report to the owner, and the stored start
 * position carries a pause over to the next play().
 */
#include "core/sound/SoundItem.h"

#include <exception>

#include "core/Logger.h"

namespace wsp {

SoundItem::SoundItem(std::string id, std::shared_ptr<ISoundSource> sound, Finished onFinished)
    : CoreAudioItem(std::move(id)), _sound(std::move(sound)), _onFinished(std::move(onFinished)) {}

SoundItem::~SoundItem() { releaseChannel(); }

void SoundItem::releaseChannel() {
    // Only the listener goes; the channel itself is not stopped and may sound on.
    if (_channel) _channel->removeEventListener(ISoundChannel::SOUND_COMPLETE, _channelListener);
    _channelListener = 0;
}

bool SoundItem::play() {
    if (!_sound) return false;
    try {
        // An endless item asks for 0 extra repeats and is restarted round by round in
        // onChannelComplete(). The new channel is obtained before the old one is released, so a
        // failed start leaves the current one attached.
        std::shared_ptr<ISoundChannel> channel = _sound->play(_startPosition.value_or(0), loops >= 0 ? loops : 0, volume);
        if (!channel) throw std::runtime_error("no channel");
        // The previous channel plays out by itself; only the newest one is ours.
        releaseChannel();
        _channel = std::move(channel);
        _channelListener = _channel->addEventListener(ISoundChannel::SOUND_COMPLETE, [this](const Event&) { onChannelComplete(); });
        return true;
    } catch (const std::exception& e) {
        log(*this, e.what());
        return false;
    }
}

void SoundItem::stop(bool force) {
    if (!_channel) return;
    if (force) {
        _startPosition.reset();
    } else {
        // Paused at 1500 ms, the next play() starts at 1500.
        _startPosition = _channel->position();
    }
    _channel->stop();
}

void SoundItem::setVolume(double value) {
    CoreAudioItem::setVolume(value);
    if (_channel) _channel->setVolume(value);
}

void SoundItem::onChannelComplete() {
    // The channel is dispatching this event: keep it alive while play() replaces it.
    const std::shared_ptr<ISoundChannel> dispatching = _channel;
    if (loops == -1) {
        _startPosition.reset();
        play();
        return;
    }
    if (_onFinished) _onFinished(id);
}

} // namespace wsp
