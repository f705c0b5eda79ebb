/*
 * Derives game time in milliseconds from one wall-clock reading plus the movement of the monotonic
 * counter; realServerTime() moves over to the server's time once setServerTime() has stored a
 * positive one.
 */
#include "data/server/ServerController.h"

namespace wsp {

ServerController::ServerController(const IGameClock& clock, IBaseController* parent)
    : BaseController(parent),
      _clock(clock),
      _serverTime(clock.deviceTimeMs()),
      _initTime(clock.monotonicMs()),
      _lastServerTimeGetTimerValue(_initTime) {}

double ServerController::serverTime() const { return _serverTime - _initTime + _clock.monotonicMs(); }

double ServerController::realServerTime() const {
    const double elapsed = _clock.monotonicMs() - _lastServerTimeGetTimerValue + _serverTimeOffset;
    // NaN compares false, so no answer yet falls through to the device time.
    return _realServerTime > 0 ? _realServerTime + elapsed : _serverTime + elapsed;
}

// The counter is read along with the value, so 5000 stored at counter 200 reads as 5300 at counter
// 500, before the offset.
void ServerController::setServerTime(double value) {
    _realServerTime = value;
    _lastServerTimeGetTimerValue = _clock.monotonicMs();
}

} // namespace wsp
