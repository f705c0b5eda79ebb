#pragma once

#include <csignal>

namespace wsp {

// The signals that ask a desktop program to end (SIGTERM at a logout or a `kill`, SIGINT from the
// terminal, SIGHUP when the terminal goes) turned into a flag that the application loop reads
// once a tick, so they end the run through the same orderly path as the window's close, the
// saves written first. A signal handler can only set a flag, and signals belong to the process,
// so the flag is the process's one. The handlers stay until the process ends (or execs), so a
// signal during the teardown that follows the loop no longer kills it halfway.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // True once for each time one of the signals arrived since the last call.
    static bool take();

private:
    static constexpr int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
};

} // namespace wsp
