// The share of a core the game takes while the player looks and does nothing, in a window (run
// under a display, e.g. xvfb-run -s "-screen 0 1280x1024x24"). Each iteration starts the
// launcher afresh over the generated pack's saved state, waits for the screen, lets it settle,
// then takes the process's utime + stime over four seconds.
// - map: the map once its chapter banner and the guide's first words are over (twelve seconds
//   after it came), the words waiting for a tap; aim under 15% of a core.
// - level: level "001" opened by name, three seconds after its board first took touches, the
//   board waiting for a move; aim under 5%.
// Counters: the mean and the lowest and highest iteration, in percent of one core.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/LauncherProcess.h"

namespace {

namespace fs = std::filesystem;

using wsp::bench::LauncherProcess;

// Percent of a core the launcher takes once the line starting with `ready` is out.
double idleOnce(const fs::path& app, const fs::path& storage, const char* level, const char* ready, int settleSeconds) {
    LauncherProcess::freshStorage(app, storage);
    std::vector<std::string> args = {"--consent", "accept", "--size", "1024x650", "--data", app.string(), "--storage", storage.string()};
    if (level != nullptr) args.insert(args.end(), {"--level", level});
    LauncherProcess launcher(args);
    char line[4096] = {};
    bool up = false;
    while (!up && std::fgets(line, sizeof line, launcher.output()) != nullptr) up = std::string_view(line).starts_with(ready);
    launcher.drainOutput();
    double percent = -1;
    if (up) {
        ::usleep(static_cast<useconds_t>(settleSeconds) * 1'000'000);
        const double before = LauncherProcess::cpuSeconds(launcher.pid());
        const auto from = std::chrono::steady_clock::now();
        ::usleep(4'000'000);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        percent = 100 * (LauncherProcess::cpuSeconds(launcher.pid()) - before) / wall;
    } else {
        std::fprintf(stderr, "last launcher line: %s", line);
    }
    launcher.stop();
    if (!up) throw std::runtime_error(std::string("the launcher never printed \"") + ready + "\"");
    return percent;
}

void BM_IdleWindow(benchmark::State& state, const char* level, const char* ready, int settleSeconds) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const fs::path root = fs::temp_directory_path() / ("wsp_bench_idle_" + std::to_string(::getpid()));
    double sum = 0, low = 1e9, high = 0;
    for (auto _ : state) {
        double percent = 0;
        try {
            percent = idleOnce(WISPENDALE_ASSET_DIR, root / "storage", level, ready, settleSeconds);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        sum += percent;
        low = std::min(low, percent);
        high = std::max(high, percent);
    }
    state.counters["cpu_percent"] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
    state.counters["cpu_percent_min"] = low;
    state.counters["cpu_percent_max"] = high;
    fs::remove_all(root);
}
BENCHMARK_CAPTURE(BM_IdleWindow, map, nullptr, "start components", 12)->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleWindow, level, "001", "level open", 3)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
