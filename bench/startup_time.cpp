// Start-up time of the launcher: from the start of the process to the first frame that shows the
// start components, with a saved state (no play button or movie) and consent given by the
// scripted dialog, over the generated content pack. Headless frames run flat out; the window
// variant (under a display, e.g. xvfb-run) runs paced 60 Hz frames, which is what a player waits.
// Each iteration starts a fresh process; the time is wall time. Counters: the launcher's own
// figure, its peak resident memory (VmHWM) when it got there, and for the window the share of
// a core the static start screen then takes over two seconds (utime + stime from /proc).
//
// The others, each a fresh process too: a returning player's wait from the start of the process
// to the map taking touches; a new player's to the loading screen's PLAY; and the peak resident
// memory (the child's maxrss) of a returning player's headless run of 900 frames and of a window
// run that plays the first launch, level 001 with its quest and level 002 (the journeys' parts).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LauncherProcess.h"

namespace {

namespace fs = std::filesystem;

struct Figures {
    double inside = 0;   // ms, from main
    double peakMb = 0;   // VmHWM
    double idleCpu = -1; // percent of a core, window only
};

using wsp::bench::LauncherProcess;

// Runs the launcher until it reports the start components.
double launchOnce(const fs::path& app, const fs::path& storage, bool window, Figures& figures) {
    double& inside = figures.inside;
    LauncherProcess::freshStorage(app, storage);
    std::vector<std::string> args = {"--consent", "accept", "--size", "1280x720", "--data", app.string(), "--storage", storage.string()};
    if (!window) args.insert(args.begin(), {"--headless", "--frames", "100000"});
    const auto started = std::chrono::steady_clock::now();
    LauncherProcess launcher(args);
    FILE* out = launcher.output();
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
    figures.peakMb = LauncherProcess::peakMb(launcher.pid());
    if (window && elapsed >= 0) {
        // Let the start screen settle, then take two seconds of its CPU time.
        ::usleep(500'000);
        const double before = LauncherProcess::cpuSeconds(launcher.pid());
        const auto from = std::chrono::steady_clock::now();
        ::usleep(2'000'000);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        figures.idleCpu = 100 * (LauncherProcess::cpuSeconds(launcher.pid()) - before) / wall;
        figures.peakMb = std::max(figures.peakMb, LauncherProcess::peakMb(launcher.pid()));
    }
    launcher.stop();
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

// One run of the launcher with ARGS after the program's name: the wall time from the fork to
// the first line starting with UNTIL (empty: to the exit), the figure that line gives, and the
// child's peak resident memory. The child is stopped once the line is seen, or after LIMIT seconds.
struct Run {
    double seconds = -1;
    double inside = -1; // ms, the launcher's own figure on the line
    double peakMb = 0;
    int status = -1;
};

Run runLauncher(const std::vector<std::string>& args, const std::string& until, double limit, const fs::path& cwd) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(WISPENDALE_LAUNCHER));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(WISPENDALE_LAUNCHER, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Run run;
    std::string pending, last;
    bool open = true;
    while (open && run.seconds < 0) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (spent > limit) break;
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            open = false;
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (!line.starts_with("analytics:")) last = line;
            if (!until.empty() && line.starts_with(until)) {
                run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                std::sscanf(line.c_str() + until.size(), " %lf", &run.inside);
                break;
            }
        }
    }
    if (until.empty() && !open) run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (run.seconds < 0 || !until.empty()) ::kill(child, SIGTERM);
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
    if (run.seconds < 0) throw std::runtime_error("the launcher never got there; its last line: " + last);
    return run;
}

// A fresh profile folder: a returning player's saved state and local store, or nothing.
void freshProfile(const fs::path& storage, bool returning) {
    fs::remove_all(storage);
    fs::create_directories(storage);
    if (!returning) return;
    const fs::path app = WISPENDALE_ASSET_DIR;
    fs::copy_file(app / "data/state", storage / "state");
    wsp::Files::writeAtomically(storage / "WPDConfig.json", std::string_view(R"({"statistics_uid":"5526390041718422"})"));
}

bool hasDisplay(benchmark::State& state, bool window) {
    if (!window || std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) return true;
    state.SkipWithError("no display: run the window variant under xvfb-run");
    return false;
}

// Each iteration's wall time (manual time), with the launcher's own figure and the peak memory.
void timeRuns(benchmark::State& state, bool returning, const std::vector<std::string>& args, const std::string& until,
              double limit) {
    const fs::path root = fs::temp_directory_path() / ("wsp_bench_startup_" + std::to_string(::getpid()));
    double insideSum = 0, peak = 0;
    for (auto _ : state) {
        freshProfile(root / "storage", returning);
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--data", WISPENDALE_ASSET_DIR, "--storage", (root / "storage").string()});
        try {
            const Run run = runLauncher(all, until, limit, root);
            state.SetIterationTime(run.seconds);
            insideSum += run.inside;
            peak = std::max(peak, run.peakMb);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["from_main_ms"] = benchmark::Counter(insideSum, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mb"] = peak;
    fs::remove_all(root);
}

std::vector<std::string> launcherMode(bool window) {
    if (window) return {"--size", "1280x720"};
    return {"--headless", "--frames", "100000", "--size", "1280x720"};
}

// A returning player: the loading screen, then the map until a touch reaches it.
void BM_ReturningPlayerToMapTakingTouches(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    if (!hasDisplay(state, window)) return;
    std::vector<std::string> args = launcherMode(window);
    args.insert(args.end(), {"--consent", "accept"});
    timeRuns(state, true, args, "map takes touches:", 60);
}
BENCHMARK(BM_ReturningPlayerToMapTakingTouches)->ArgName("window")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A new player, consent accepted: the loading screen until its PLAY shows.
void BM_NewPlayerToPlayButton(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    if (!hasDisplay(state, window)) return;
    std::vector<std::string> args = launcherMode(window);
    args.insert(args.end(), {"--consent", "accept"});
    timeRuns(state, false, args, "play button:", 60);
}
BENCHMARK(BM_NewPlayerToPlayButton)->ArgName("window")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A returning player's headless run of 900 frames, to its exit; the figure is its peak memory.
void BM_PeakMemoryReturningHeadless900Frames(benchmark::State& state) {
    timeRuns(state, true, {"--headless", "--frames", "900", "--consent", "accept", "--size", "1280x720"}, "", 120);
}
BENCHMARK(BM_PeakMemoryReturningHeadless900Frames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The journeys' first launch and level 001 with its quest, then level 002 from the map's PLAY to
// the map again: a new player's first two levels and a quest in a window, drawn as fast as it goes.
std::string twoLevelsAndAQuest() {
    const fs::path journeys = fs::path(WISPENDALE_SOURCE_DIR) / "tests/journey";
    std::string script;
    for (const char* part : {"first_launch.txt", "level_one.txt"}) {
        std::ifstream in(journeys / part);
        if (!in) throw std::runtime_error("cannot read " + (journeys / part).string());
        std::ostringstream text;
        text << in.rdbuf();
        script += text.str();
    }
    std::ifstream more(journeys / "more_levels.txt");
    if (!more) throw std::runtime_error("cannot read more_levels.txt");
    for (std::string line; std::getline(more, line);) {
        if (line.starts_with("screenshot")) continue;
        script += line + "\n";
        if (line == "wait hidden component_game") break;
    }
    return script;
}

void BM_PeakMemoryWindowTwoLevelsAndAQuest(benchmark::State& state) {
    if (!hasDisplay(state, true)) return;
    const fs::path scriptFile = fs::temp_directory_path() / ("wsp_bench_journey_" + std::to_string(::getpid()) + ".txt");
    try {
        std::string script = twoLevelsAndAQuest();
        // The shots are not what is measured.
        std::string kept;
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("screenshot") && !line.starts_with("play auto")) kept += line + "\n";
            else if (line.starts_with("play auto")) kept += "play auto\n";
        }
        wsp::Files::writeAtomically(scriptFile, kept);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    timeRuns(state, false,
             {"--backend", "window", "--fast", "--seed", "1", "--consent", "show", "--size", "480x720", "--script",
              scriptFile.string()},
             "script done", 600);
    fs::remove(scriptFile);
}
BENCHMARK(BM_PeakMemoryWindowTwoLevelsAndAQuest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
