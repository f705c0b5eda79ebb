#pragma once

#include <string>

#include "core/sound/ISoundPlayer.h"

namespace wsp {

// The base of the manager's items: an id, a volume and a loop count, where every negative count
// is kept as -1, meaning endless. On its own it plays nothing.
class CoreAudioItem : public ISoundPlayer {
public:
    explicit CoreAudioItem(std::string id) : id(std::move(id)) {}

    void stop(bool) override {}
    bool play() override { return false; }
    void setVolume(double value) override { volume = value; }
    void setLoops(std::int32_t count) override { loops = count < 0 ? -1 : count; }

    std::string id;
    double volume = 1;
    std::int32_t loops = 0;
};

} // namespace wsp
