#pragma once

#include "data/server/IGameClock.h"
#include "data/server/IAnalyticsSink.h"

#include <string>
#include <vector>

namespace wsp::test {

// A game clock that tests move by hand: the device time can jump, the counter only moves forward.
struct SteppedClock : IGameClock {
    double device = 1'700'000'000'000.0;
    double counter = 5'000.0;
    double deviceTimeMs() const override { return device; }
    double monotonicMs() const override { return counter; }
    // Time passes: both readings move.
    void pass(double ms) {
        device += ms;
        counter += ms;
    }
};

// Keeps every analytics error it is sent.
struct RecordingAnalytics : IAnalyticsSink {
    std::vector<std::pair<std::string, Value>> errors;
    void sendError(std::string_view name, const Value& details) override { errors.emplace_back(std::string(name), details); }
};

} // namespace wsp::test
