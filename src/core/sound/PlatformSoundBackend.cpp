/*
 * Adapts the platform's Sound and SoundChannel to the interfaces the sound manager works with. A
 * load gives a source that owns one Sound and passes its events on under the interface's names;
 * each play on that source wraps the started channel, which in turn relays its completion.
 */
#include "core/sound/PlatformSoundBackend.h"

#include <stdexcept>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"

namespace wsp {

namespace {

class PlatformChannel : public ISoundChannel {
public:
    explicit PlatformChannel(std::shared_ptr<SoundChannel> channel) : _channel(std::move(channel)) {}
    // The completion's listeners may drop the last owner of the channel (the sound manager forgets
    // a finished sound), so the dispatch holds one of its own until it returns.
    static std::shared_ptr<PlatformChannel> make(std::shared_ptr<SoundChannel> channel) {
        auto made = std::make_shared<PlatformChannel>(channel);
        // The platform channel stores this listener and the wrapper owns that channel, so a strong
        // capture would form a cycle and neither would ever be freed.
        std::weak_ptr<PlatformChannel> weak = made;
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, [weak](const Event&) {
            if (const std::shared_ptr<PlatformChannel> self = weak.lock()) self->dispatchEventWith(ISoundChannel::SOUND_COMPLETE);
        });
        return made;
    }
    ~PlatformChannel() override { _channel->removeEventListeners(); }
    void stop() override { _channel->stop(); }
    void setVolume(double volume) override { _channel->setVolume(volume); }
    double position() const override { return _channel->position(); }

private:
    std::shared_ptr<SoundChannel> _channel;
};

class PlatformSource : public ISoundSource {
public:
    explicit PlatformSource(SoundMixer& mixer) : _sound(std::make_unique<Sound>(mixer)) {
        // Capturing a bare this relies on the source being the only owner of _sound.
        _sound->addEventListener(Sound::COMPLETE, [this](const Event&) { dispatchEventWith(ISoundSource::COMPLETE); });
        _sound->addEventListener(Sound::IO_ERROR, [this](const Event& event) {
            // The event data travels along because the sound manager reads its "text" for the log.
            dispatchEventWith(ISoundSource::IO_ERROR, false, event.data());
        });
    }
    void load(const std::filesystem::path& file) { _sound->load(file); }
    std::shared_ptr<ISoundChannel> play(double startMs, int loops, double volume) override {
        std::shared_ptr<SoundChannel> channel = _sound->play(startMs, loops, volume);
        // A null channel becomes the exception ISoundSource promises; SoundItem::play() catches it
        // and returns false.
        if (!channel) throw std::runtime_error("no sound channel could be started");
        return PlatformChannel::make(std::move(channel));
    }

private:
    std::unique_ptr<Sound> _sound;
};

} // namespace

std::shared_ptr<ISoundSource> PlatformSoundBackend::load(const std::filesystem::path& file) {
    auto source = std::make_shared<PlatformSource>(_mixer);
    // Loading starts after the constructor has attached both listeners, so no outcome is missed.
    source->load(file);
    return source;
}

} // namespace wsp
