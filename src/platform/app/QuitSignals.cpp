#include "platform/app/QuitSignals.h"

#include <atomic>

namespace wsp {

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;
std::atomic<bool> g_installed{false};

void onQuitSignal(int) { g_quitSignal = 1; }

} // namespace

QuitSignals::QuitSignals() {
    // Installed once and kept to the end of the process: a signal that comes while the run is
    // being taken down must not cut its last writes short.
    if (g_installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Blocking calls go on after the signal; the loop sees the flag on its next tick.
    action.sa_flags = SA_RESTART;
    for (const int signal : SIGNALS) sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals() = default;

bool QuitSignals::take() {
    if (g_quitSignal == 0) return false;
    g_quitSignal = 0;
    return true;
}

} // namespace wsp
