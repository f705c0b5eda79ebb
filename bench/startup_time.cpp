// Start-up time of the launcher: from the start of the process to the first frame that shows the
// start components, with a saved state (no play button or movie) and consent given by the
// scripted dialog, over the generated content pack. Headless frames run flat out; the window
// variant (under a display, e.g. xvfb-run) runs paced 60 Hz frames, which is what a player waits.
// Each iteration starts a fresh process; the time is wall time. Counters: the launcher's own
// figure, its peak resident memory (VmHWM) when it got there, and for the window the share of
// a core the static start screen then takes over two seconds (utime + stime from /proc).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/files/Files.h"

namespace {

namespace fs = std::filesystem;

struct Figures {
    double inside = 0;   // ms, from main
    double peakMb = 0;   // VmHWM
    double idleCpu = -1; // percent of a core, window only
};

double processCpuSeconds(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (f == nullptr) return 0;
    char buffer[2048] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    const std::string text(buffer, n);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    // Fields after the name: state is the 3rd field; utime and stime are the 14th and 15th.
    unsigned long utime = 0, stime = 0;
    std::sscanf(text.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime);
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double peakResidentMb(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (f == nullptr) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
    }
    std::fclose(f);
    return kb / 1024;
}

// Runs the launcher until it reports the start components.
double launchOnce(const fs::path& app, const fs::path& storage, bool window, Figures& figures) {
    double& inside = figures.inside;
    fs::remove_all(storage);
    fs::create_directories(storage);
    fs::copy_file(app / "data/state", storage / "state");
    wsp::Files::writeAtomically(storage / "WPDConfig.json", std::string_view(R"({"statistics_uid":"5526390041718422"})"));
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        const std::string a = app.string(), s = storage.string();
        if (window) {
            ::execl(WISPENDALE_LAUNCHER, WISPENDALE_LAUNCHER, "--consent", "accept", "--size", "1280x720", "--data",
                    a.c_str(), "--storage", s.c_str(), static_cast<char*>(nullptr));
        } else {
            ::execl(WISPENDALE_LAUNCHER, WISPENDALE_LAUNCHER, "--headless", "--frames", "100000", "--consent", "accept",
                    "--size", "1280x720", "--data", a.c_str(), "--storage", s.c_str(), static_cast<char*>(nullptr));
        }
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    FILE* out = ::fdopen(pipeFds[0], "r");
    char line[4096];
    double elapsed = -1;
    while (std::fgets(line, sizeof line, out) != nullptr) {
        if (std::sscanf(line, "start components: %lf ms", &inside) == 1) {
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            break;
        }
        if (std::string_view(line).starts_with("start-up failed")) {
            std::fprintf(stderr, "%s", line);
            break;
        }
    }
    if (elapsed < 0) std::fprintf(stderr, "last launcher line: %s", line);
    figures.peakMb = peakResidentMb(child);
    if (window && elapsed >= 0) {
        // Let the start screen settle, then take two seconds of its CPU time.
        ::usleep(500'000);
        const double before = processCpuSeconds(child);
        const auto from = std::chrono::steady_clock::now();
        ::usleep(2'000'000);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        figures.idleCpu = 100 * (processCpuSeconds(child) - before) / wall;
        figures.peakMb = std::max(figures.peakMb, peakResidentMb(child));
    }
    ::kill(child, SIGTERM);
    std::fclose(out);
    ::waitpid(child, nullptr, 0);
    if (elapsed < 0) throw std::runtime_error("the launcher did not reach the start components");
    return elapsed;
}

void BM_StartupToStartComponents(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    if (window && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run the window variant under xvfb-run");
        return;
    }
    const fs::path root = fs::temp_directory_path() / ("wsp_bench_startup_" + std::to_string(::getpid()));
    const fs::path app = WISPENDALE_ASSET_DIR;
    double insideSum = 0, peak = 0, idle = 0;
    for (auto _ : state) {
        Figures figures;
        try {
            state.SetIterationTime(launchOnce(app, root / "storage", window, figures));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        insideSum += figures.inside;
        peak = std::max(peak, figures.peakMb);
        idle += figures.idleCpu;
    }
    state.counters["from_main_ms"] = benchmark::Counter(insideSum, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mb"] = peak;
    if (window) state.counters["idle_cpu_percent"] = benchmark::Counter(idle, benchmark::Counter::kAvgIterations);
    fs::remove_all(root);
}
// 0: headless, flat out; 1: a window, paced at 60 Hz.
BENCHMARK(BM_StartupToStartComponents)->ArgName("window")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
