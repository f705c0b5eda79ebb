/*
 * Runs two scheduler calls beside a download: progress() restarts the inactivity one on new bytes,
 * while start() sets the deadline once.
 */
#include "data/update/DownloadWatchdog.h"

#include "core/Logger.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

void DownloadWatchdog::start(double inactivitySeconds, double deadlineSeconds, std::function<void()> expired) {
    cancel();
    _expired = std::move(expired);
    _inactivitySeconds = inactivitySeconds;
    _lastLoaded = 0;
    armInactivity();
    _deadlineId = _scheduler.delayCall(deadlineSeconds, [this, deadlineSeconds] {
        // Cleared first, so a later cancel() does not pass on the id of a call that has already
        // run.
        _deadlineId = 0;
        log(_logName, _deadlineText, deadlineSeconds, "s");
        if (_expired) _expired();
    });
}

void DownloadWatchdog::armInactivity() {
    _scheduler.cancel(_inactivityId);
    _inactivityId = _scheduler.delayCall(_inactivitySeconds, [this] {
        _inactivityId = 0;
        log(_logName, "no data for", _inactivitySeconds, "s");
        if (_expired) _expired();
    });
}

void DownloadWatchdog::progress(double bytesLoaded) {
    // A repeated count is no progress: a second report of 500 bytes leaves the time-out running.
    if (bytesLoaded <= _lastLoaded) return;
    _lastLoaded = bytesLoaded;
    armInactivity();
}

void DownloadWatchdog::cancel() {
    _scheduler.cancel(_inactivityId);
    _scheduler.cancel(_deadlineId);
    _inactivityId = _deadlineId = 0;
}

} // namespace wsp
