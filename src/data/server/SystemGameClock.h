#pragma once

#include "data/server/IGameClock.h"

namespace wsp {

// The device's system clock and its steady clock.
class SystemGameClock : public IGameClock {
public:
    double deviceTimeMs() const override;
    double monotonicMs() const override;
};

} // namespace wsp
