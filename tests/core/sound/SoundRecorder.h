#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/DesktopAssetLoader.h"
#include "core/sound/ISoundBackend.h"
#include "core/sound/SoundManager.h"
#include "platform/anim/Scheduler.h"

namespace wsp::test {

// A sound manager whose sounds play nowhere: every play of a known id is counted. plays() ends
// every sound still playing first, so the same sound played after it counts again; settle() does
// that alone, between two plays a test wants to count apart.
class SoundRecorder {
public:
    explicit SoundRecorder(Scheduler& scheduler, const std::vector<std::string>& ids = {"tap", "window", "star_add"})
        : _loader(scheduler, nullptr, Folders("/nonexistent/app", "/nonexistent/storage"), "", nullptr, &_backend),
          manager(scheduler, _loader, [] { return 0.0; }) {
        Value sounds = Value::array();
        for (const std::string& id : ids) sounds.push("sounds/" + id + ".ogg");
        bool ready = false;
        manager.init(Value::object({{"sounds", sounds}, {"music", Value::array()}}), [&] { ready = true; });
        for (int i = 0; i < 20 && !ready; ++i) {
            for (auto& [id, source] : _backend.sources) source->dispatchEventWith(ISoundSource::COMPLETE);
            scheduler.advanceTime(1.0 / 60);
        }
    }

    void settle() {
        for (auto& [id, source] : _backend.sources) {
            if (auto channel = std::move(source->_last)) channel->dispatchEventWith(ISoundChannel::SOUND_COMPLETE);
        }
    }
    // Plays of the id so far.
    int plays(const std::string& id) {
        settle();
        const auto found = _backend.sources.find(id);
        return found == _backend.sources.end() ? 0 : found->second->plays;
    }

private:
    class Channel : public ISoundChannel {
    public:
        void stop() override {}
        void setVolume(double) override {}
        double position() const override { return 0; }
    };
    class Source : public ISoundSource {
    public:
        std::shared_ptr<ISoundChannel> play(double, int, double) override {
            ++plays;
            auto channel = std::make_shared<Channel>();
            _last = channel;
            return channel;
        }
        int plays = 0;
        std::shared_ptr<Channel> _last;
    };
    class Backend : public ISoundBackend {
    public:
        std::shared_ptr<ISoundSource> load(const std::filesystem::path& file) override {
            auto source = std::make_shared<Source>();
            sources[file.stem().string()] = source;
            return source;
        }
        std::map<std::string, std::shared_ptr<Source>> sources;
    };

    Backend _backend;
    DesktopAssetLoader _loader;

public:
    SoundManager manager;
};

} // namespace wsp::test
