#pragma once

namespace wsp {

// The two readings the game clock is made of: the device's wall time and a counter that only
// moves forward. Injected so tests can step both.
class IGameClock {
public:
    virtual ~IGameClock() = default;
    // Milliseconds since the Unix epoch, as the device believes.
    virtual double deviceTimeMs() const = 0;
    // Milliseconds since some fixed start; never goes back.
    virtual double monotonicMs() const = 0;
};

} // namespace wsp
