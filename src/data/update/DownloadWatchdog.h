#pragma once

#include <functional>
#include <string>

#include "platform/anim/SchedulerId.h"

namespace wsp {

class Scheduler;

// The time-outs of one download from an update host: no new byte for the inactivity time, or
// the whole deadline, ends it however the bytes trickle in. Each new byte re-arms the inactivity
// time-out; the deadline is never re-armed. The first to run out is logged and ends the download
// through `expired`, once; cancelled when the download ends otherwise, and with the watchdog.
class DownloadWatchdog {
public:
    // `logName` leads the log lines; `deadlineText` says what was not done by the deadline.
    DownloadWatchdog(Scheduler& scheduler, std::string logName, std::string deadlineText)
        : _scheduler(scheduler), _logName(std::move(logName)), _deadlineText(std::move(deadlineText)) {}
    ~DownloadWatchdog() { cancel(); }
    DownloadWatchdog(const DownloadWatchdog&) = delete;
    DownloadWatchdog& operator=(const DownloadWatchdog&) = delete;

    // Arms both time-outs for a download that starts now, in place of any earlier one's.
    void start(double inactivitySeconds, double deadlineSeconds, std::function<void()> expired);
    // The bytes loaded so far, from the download's progress.
    void progress(double bytesLoaded);
    void cancel();

private:
    void armInactivity();

    Scheduler& _scheduler;
    const std::string _logName;
    const std::string _deadlineText;
    std::function<void()> _expired;
    double _inactivitySeconds = 0;
    double _lastLoaded = 0;
    SchedulerId _inactivityId = 0;
    SchedulerId _deadlineId = 0;
};

} // namespace wsp
