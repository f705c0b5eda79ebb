#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/sound/CoreAudioItem.h"
#include "core/sound/ISoundSource.h"

namespace wsp {

// One loaded sound id: it controls only the channel of its newest play (an earlier channel still
// sounding plays on by itself), remembers a start position when paused, and on the newest
// channel's end either plays again (endless) or tells its owner that the id is done.
// An endless item that was resumed from a pause starts its next round from the beginning, not
// from the pause position again.
class SoundItem : public CoreAudioItem {
public:
    using Finished = std::function<void(const std::string& id)>;

    SoundItem(std::string id, std::shared_ptr<ISoundSource> sound, Finished onFinished);
    ~SoundItem() override;

    bool play() override;
    void stop(bool force) override;
    void setVolume(double value) override;

    const std::shared_ptr<ISoundSource>& sound() const { return _sound; }
    const std::shared_ptr<ISoundChannel>& channel() const { return _channel; }
    const std::optional<double>& startPosition() const { return _startPosition; }
    std::string logName() const { return "SoundItem"; }

private:
    void releaseChannel();
    void onChannelComplete();

    std::shared_ptr<ISoundSource> _sound;
    Finished _onFinished;
    std::shared_ptr<ISoundChannel> _channel;
    ListenerId _channelListener = 0;
    std::optional<double> _startPosition;
};

} // namespace wsp
