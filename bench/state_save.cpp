// Encoding and saving a large profile: the shipped base state grown to 500 level records and
// 200 quests. Encoding is the sorted-key writer alone, with heap allocations per call; saving is
// the whole store pipeline, "state" then "state_backup", each written atomically to disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "data/server/DesktopServerController.h"
#include "data/server/SystemGameClock.h"
#include "data/state/SortedJsonEncoder.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/files/Files.h"
#include "support/AllocationCounter.h"

namespace {

using wsp::Value;

// Starts from the parsed base state and sets three keys on it: the levels, the quests and the save
// date. What the base state holds under its other keys stays in the profile.
Value largeProfile() {
    Value::Object profile = Value::parseJson(wsp::Files::readText(std::string(WISPENDALE_SOURCE_DIR) + "/data/state")).asObject();
    Value::Array levels, lastLevels, quests;
    for (int i = 0; i < 500; ++i) {
        // Pads the number to three digits: i = 8 gives "009", i = 9 gives "010" and i = 99 gives
        // "100".
        const std::string ident = (i < 9 ? "00" : i < 99 ? "0" : "") + std::to_string(i + 1);
        levels.push_back(Value::object({{"attempts", Value(i % 7)}, {"ident", Value(ident)}}));
        // Takes i = 0, 50, up to 450, which is ten idents from "001" to "451".
        if (i % 50 == 0) lastLevels.push_back(Value(ident));
    }
    for (int i = 0; i < 200; ++i) {
        // Quests 1 to 190 are completed and the last ten, 191 to 200, are not.
        quests.push_back(Value::object({{"ident", Value("quest_tree_" + std::to_string(i + 1))},
                                        {"state", Value(i < 190 ? "completed" : "uncompleted")}}));
    }
    profile.set("levelsCollection", Value::object({{"additionalLevels", Value::array()},
                                                   {"lastUserLevels", Value(lastLevels)},
                                                   {"userLevels", Value(levels)}}));
    profile.set("questsCollectionData", Value::object({{"userQuests", Value(quests)}}));
    // A fixed date keeps the encoded size the same from run to run.
    profile.set("saveDate", Value(1'766'745'000'123.0));
    return Value(profile);
}

void BM_EncodeLargeProfile(benchmark::State& state) {
    const Value profile = largeProfile();
    std::string out;
    // This encode gives the size for the counters and lets the buffer grow before the loop.
    wsp::SortedJsonEncoder::encode(profile, out);
    const auto bytes = out.size();
    {
        // Made in a block of its own, after the first encode, so that its life covers the measured
        // loop and not the building of the profile.
        wsp::bench::AllocationCounter allocations(state);
        for (auto _ : state) {
            out.clear();
            wsp::SortedJsonEncoder::encode(profile, out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeLargeProfile)->Unit(benchmark::kMicrosecond);

// One save request to both files on disk, frames run as fast as the disk allows.
void BM_SaveLargeProfile(benchmark::State& state) {
    std::random_device rd;
    // The random suffix keeps two runs at the same time out of each other's folder.
    const std::filesystem::path storage = std::filesystem::temp_directory_path() / ("wsp_bench_save_" + std::to_string(rd()));
    wsp::SystemGameClock clock;
    wsp::MainThreadQueue queue;
    wsp::Scheduler scheduler;
    // The clock, queue and scheduler are declared before the store that is given them, so they are
    // destroyed after it.
    wsp::DesktopServerController store(
        {clock, queue, scheduler, storage, nullptr, nullptr, nullptr, nullptr, {}, {}, {}, {}});
    const Value profile = largeProfile();
    for (auto _ : state) {
        store.savePlayerInfo(profile, {});
        // The request is carried out over frames: draining the queue and advancing the scheduler
        // stand in for the game's main loop until the store reports no process.
        while (store.process() != wsp::DesktopServerController::NO_PROCESS) {
            queue.drain();
            scheduler.advanceTime(1.0 / 60);
        }
    }
    // With an error code the removal reports a failure there instead of throwing after the
    // measurement.
    std::error_code ec;
    std::filesystem::remove_all(storage, ec);
}
// Wall time, because waiting for the disk takes no CPU time of this thread.
BENCHMARK(BM_SaveLargeProfile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
