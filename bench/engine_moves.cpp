// Player moves on the shipped levels (the main map's and the events' own), each with its whole cascade and the log it writes, played as
// the headless runner plays them: a move drawn from the engine's possible moves, the log handed
// out and the board taken as at rest. A game that ends is started again with the next seed
// (outside the timing). Aim: 100,000 moves per second on one core, that is 10 us per move.

#include "engine/LevelValidator.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

using wsp::bench::AllocationCounter;

const std::vector<std::filesystem::path>& levels()
{
    static const std::vector<std::filesystem::path> paths = [] {
        std::vector<std::filesystem::path> out;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels")) {
            if (entry.path().extension() == ".json") {
                out.push_back(entry.path());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }();
    return paths;
}

nlohmann::json readLevel(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return wsp::LevelValidator::parse(text.str());
}

struct Player {
    explicit Player(nlohmann::json levelData) : level(std::move(levelData)) {}

    void start()
    {
        host = std::make_unique<wsp::ThreadedGameFieldController>(wsp::RandomSource(seed));
        picker = wsp::RandomSource(seed);
        ++seed;
        host->init(level, 1, false, {}, nullptr);
        drain();
        host->updateState();
        drain();
        idleMoves = 0;
    }

    void drain()
    {
        while (host->isSubscribedToFrames()) {
            host->onEnterFrame();
        }
    }

    // One player move; false when the game is over (or stuck) and must start again.
    bool move()
    {
        wsp::ThreadedGameFieldLogicController& c = *host->controller();
        if (c.state() == nullptr || idleMoves > 50) {
            return false;
        }
        const std::vector<int32_t>& groups = c.statesResult().possibleMoves;
        starts.clear();
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (i == 0 || groups[i - 1] == -1) {
                starts.push_back(i);
            }
        }
        if (starts.empty()) {
            return false;
        }
        const std::size_t at = starts[picker.index(starts.size())];
        const int32_t movesBefore = c.gameConfig().movies();
        host->no_chips_in_move();
        host->move(groups[at], groups[at + 1]);
        drain();
        idleMoves = c.gameConfig().movies() == movesBefore ? idleMoves + 1 : 0;
        return true;
    }

    nlohmann::json level;
    std::unique_ptr<wsp::ThreadedGameFieldController> host;
    wsp::RandomSource picker{1};
    std::vector<std::size_t> starts;
    uint64_t seed = 1;
    int idleMoves = 0;
};

void BM_PlayerMove(benchmark::State& state, const std::filesystem::path& path)
{
    state.SetLabel(path.filename().string());
    Player player(readLevel(path));
    player.start();
    // allocs/move counts the moves alone, as the time does; allocs/move+restarts also counts the
    // games started again between them (reading and checking the level, building the engine).
    AllocationCounter allocations(state, "allocs/move");
    AllocationCounter withRestarts(state, "allocs/move+restarts");
    for (auto _ : state) {
        while (!player.move()) {
            state.PauseTiming();
            allocations.pause();
            player.start();
            allocations.resume();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// One case per level file, in name order: 001 to 021, then the event levels ("ev_..."), each
// named after its file so that a new level gets its own line.
const bool registered = [] {
    for (const auto& path : levels()) {
        benchmark::RegisterBenchmark(("BM_PlayerMove/" + path.stem().string()).c_str(),
                                     [path](benchmark::State& state) { BM_PlayerMove(state, path); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
