#pragma once

#include <cstdint>

namespace wsp {

// A playable item of the sound manager.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void stop(bool force) = 0;
    virtual bool play() = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setLoops(std::int32_t count) = 0;
};

} // namespace wsp
