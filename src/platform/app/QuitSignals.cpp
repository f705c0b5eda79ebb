#include "platform/app/QuitSignals.h"

#include <atomic>

namespace wsp {

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;
std::atomic<int> g_installs{0};

void onQuitSignal(int) { g_quitSignal = 1; }

} // namespace

QuitSignals::QuitSignals() {
    if (g_installs.fetch_add(1) != 0) return;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Blocking calls go on after the signal; the loop sees the flag on its next tick.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(SIGNALS[i], &action, &_previous[i]);
    _installed = true;
}

QuitSignals::~QuitSignals() {
    g_installs.fetch_sub(1);
    if (!_installed) return;
    for (int i = 0; i < 3; ++i) sigaction(SIGNALS[i], &_previous[i], nullptr);
}

bool QuitSignals::take() {
    if (g_quitSignal == 0) return false;
    g_quitSignal = 0;
    return true;
}

} // namespace wsp
