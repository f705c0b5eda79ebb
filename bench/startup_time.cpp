// Start-up time of the launcher: from the start of the process to the first frame that shows the
// start components, headless, with a saved state (no play button or movie) and consent given by
// the scripted dialog, over the generated content pack.
// Each iteration starts a fresh process; the time is wall time, as a player waits for it.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/files/Files.h"

namespace {

namespace fs = std::filesystem;

// Runs the launcher until it reports the start components; its own figure (from main) in `inside`.
double launchOnce(const fs::path& app, const fs::path& storage, double& inside) {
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
        ::execl(WISPENDALE_LAUNCHER, WISPENDALE_LAUNCHER, "--headless", "--frames", "100000", "--consent", "accept",
                "--size", "1280x720", "--data", a.c_str(), "--storage", s.c_str(), static_cast<char*>(nullptr));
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
    ::kill(child, SIGTERM);
    std::fclose(out);
    ::waitpid(child, nullptr, 0);
    if (elapsed < 0) throw std::runtime_error("the launcher did not reach the start components");
    return elapsed;
}

void BM_StartupToStartComponents(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("wsp_bench_startup_" + std::to_string(::getpid()));
    const fs::path app = WISPENDALE_ASSET_DIR;
    double inside = 0, insideSum = 0;
    for (auto _ : state) {
        try {
            state.SetIterationTime(launchOnce(app, root / "storage", inside));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        insideSum += inside;
    }
    state.counters["from_main_ms"] = benchmark::Counter(insideSum, benchmark::Counter::kAvgIterations);
    fs::remove_all(root);
}
BENCHMARK(BM_StartupToStartComponents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
