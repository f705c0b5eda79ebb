// The two waits a player meets around a level, in a real window at 60 Hz (run it under a display,
// e.g. xvfb-run): the launcher opens one shipped level as the level start does after a PLAY (the
// loading overlay, the game screen, the board, the ready wait and the start splash), its engine
// plays it to the end, the finale's prompt is tapped and the map comes back. The launcher's own
// "level open" and "map back" lines give each wait: from the level start's opening to the first
// frame on which a touch reaches the board, and from the finale's tap to the first frame on which
// the map takes touches with no loading overlay left.
// Each iteration is a fresh process over the generated pack with levels 001 and 002 won; the
// time is the level opening's wall time. Counters, averaged:
// - open_ms, open_frames: the level opening (frames are 1/60 s of the game's clock);
// - back_ms, back_frames: the way back to the map (a level the engine lost has none: -1).
// Most of both is the game's fixed timing: the overlay covers the stage for 3.7 s, the game screen
// shows 1 s into it, the board waits 3 s before its HUD and splash, and the splash, which holds
// touches off the board, takes 2.86 s plus 0.9 s a further goal; the finale leaves about 0.98 s
// after its tap plus half the star's flight, then the closing overlay's 3.7 s. The level opens
// here without the pre-level window, which would have loaded its file already: the game screen
// loads it, and the loader tells of the end of a load 0.1 s after it. The aim is for what is left
// over: under 300 ms for the opening and under 500 ms for the way back.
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
#include <vector>

#include "platform/core/Value.h"
#include "platform/files/Files.h"
#include "support/LauncherProcess.h"

namespace {

namespace fs = std::filesystem;
using wsp::bench::LauncherProcess;
using wsp::Value;

struct Waits {
    double openMs = -1, openFrames = -1, backMs = -1, backFrames = -1;
};

void writeStorage(const fs::path& app, const fs::path& storage) {
    fs::remove_all(storage);
    fs::create_directories(storage);
    Value state = Value::parseJson(wsp::Files::readText(app / "data/state"));
    Value levels = Value::array();
    for (const char* ident : {"001", "002"}) levels.push(Value::object({{"attempts", 1}, {"ident", ident}}));
    state.objectRef()["levelsCollection"].set("userLevels", levels);
    state.objectRef()["levelsCollection"].set("lastUserLevels", Value::array({"002"}));
    wsp::Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
    wsp::Files::writeAtomically(storage / "WPDConfig.json", std::string_view(R"({"statistics_uid":"5526390041718422"})"));
}

// Runs the launcher on one level until the map is back (or the level is over without a way back).
Waits playOnce(const fs::path& app, const fs::path& storage, const std::string& level) {
    writeStorage(app, storage);
    LauncherProcess launcher({"--backend", "window", "--consent", "accept", "--size", "480x720", "--data", app.string(), "--storage",
                              storage.string(), "--level", level, "--moves", "auto", "--seed", "1"});
    FILE* out = launcher.output();
    Waits waits;
    char line[4096] = {};
    while (std::fgets(line, sizeof line, out) != nullptr) {
        std::sscanf(line, "level open: %lf ms, %lf frames", &waits.openMs, &waits.openFrames);
        if (std::sscanf(line, "map back: %lf ms, %lf frames", &waits.backMs, &waits.backFrames) == 2) break;
        // A lost level goes back through its replay offer, which the bot gives up: no way back timed.
        if (std::string_view(line).starts_with("level end:") && std::string_view(line).find("\"win\"") == std::string_view::npos) break;
        if (std::string_view(line).starts_with("start-up failed")) break;
    }
    launcher.stop();
    if (waits.openMs < 0) throw std::runtime_error("the level never took touches; last launcher line: " + std::string(line));
    return waits;
}

void BM_LevelTransitions(benchmark::State& state, const std::string& level) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    const fs::path storage = fs::temp_directory_path() / ("wsp_bench_transitions_" + std::to_string(::getpid()));
    const fs::path app = WISPENDALE_ASSET_DIR;
    Waits sum{0, 0, 0, 0};
    int backs = 0;
    for (auto _ : state) {
        Waits waits;
        try {
            waits = playOnce(app, storage, level);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.SetIterationTime(waits.openMs / 1000.0);
        sum.openMs += waits.openMs;
        sum.openFrames += waits.openFrames;
        if (waits.backMs >= 0) {
            sum.backMs += waits.backMs;
            sum.backFrames += waits.backFrames;
            ++backs;
        }
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["open_ms"] = sum.openMs / n;
    state.counters["open_frames"] = sum.openFrames / n;
    state.counters["back_ms"] = backs > 0 ? sum.backMs / backs : -1;
    state.counters["back_frames"] = backs > 0 ? sum.backFrames / backs : -1;
    std::error_code ignored;
    fs::remove_all(storage, ignored);
}

// One case per shipped level: 003 to 021 (001 and 002 are won in the saved state, and teach with
// lessons that hold the board) and the event levels.
const bool registered = [] {
    std::vector<std::string> levels;
    for (const auto& entry : fs::directory_iterator(fs::path(WISPENDALE_SOURCE_DIR) / "data/levels")) {
        if (entry.path().extension() == ".json") levels.push_back(entry.path().stem().string());
    }
    std::sort(levels.begin(), levels.end());
    for (const std::string& level : levels) {
        if (level == "001" || level == "002") continue;
        benchmark::RegisterBenchmark(("BM_LevelTransitions/" + level).c_str(),
                                     [level](benchmark::State& state) { BM_LevelTransitions(state, level); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
