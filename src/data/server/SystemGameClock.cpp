/*
 * Reads the system clock as whole milliseconds, fractions cut off, and the steady clock as
 * fractional milliseconds, where only differences between readings mean anything.
 */
#include "data/server/SystemGameClock.h"

#include <chrono>

namespace wsp {

double SystemGameClock::deviceTimeMs() const {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

double SystemGameClock::monotonicMs() const {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace wsp
