// Cost of one scheduler tick with 100 looping animation players of 20 layers each, half of the
// layers tweened pictures and half nested movies, and the heap allocations made per tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/AssetLoader.h"
#include "core/utils/RavariUtils.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "support/AllocationCounter.h"

namespace {

// One tick covers 100 x 20 = 2,000 top-level layers. The odd half hold the inner movie, which has
// two layers of its own, so nesting adds 1,000 x 2 = 2,000 more.
constexpr int kPlayers = 100;
constexpr int kLayers = 20;

// Joins keyframes of equal length without a trailing comma. For 40 frames and a step of 10 the
// indexes are 0, 10, 20 and 30, with x at 0, 30, 60 and 90, so neighbouring keys differ and there
// is something to tween. The step must be above zero or the loop never ends.
std::string keyframes(const std::string& ref, int frames, int step) {
    std::string out;
    for (int f = 0; f < frames; f += step) {
        if (!out.empty()) out += ",";
        out += R"({"index":)" + std::to_string(f) + R"(,"duration":)" + std::to_string(step) + R"(,"ref":")" + ref +
               R"(","loc":[)" + std::to_string(f * 3) + R"(,)" + std::to_string(f) + R"(],"ease":0.5,"alpha":0.8})";
    }
    return out;
}

std::string description() {
    std::string inner = R"({"id":"inner","layers":[)";
    for (int l = 0; l < 2; ++l) inner += std::string(l ? "," : "") + R"({"name":"i)" + std::to_string(l) + R"(","keyframes":[)" + keyframes("dot", 12, 4) + "]}";
    inner += "]}";
    std::string big = R"({"id":"big","layers":[)";
    for (int l = 0; l < kLayers; ++l) {
        big += std::string(l ? "," : "") + R"({"name":"l)" + std::to_string(l) + R"(","keyframes":[)" +
               keyframes(l % 2 ? "inner" : "dot", 40, 10) + "]}";
    }
    big += "]}";
    return R"({"md5":"b","movies":[)" + inner + "," + big + R"(],"textureGroups":[{"scaleFactor":1,"atlases":[
        {"file":"b.png","textures":[{"symbol":"dot","rect":[0,0,8,8],"origin":[4,4]}]}]}]})";
}

void BM_AnimationPlayersTick(benchmark::State& state) {
    wsp::Scheduler scheduler;
    wsp::AssetLoader loader(scheduler, nullptr);
    // The object and the texture are registered before the library manager is built on the same
    // base name, "bench".
    loader.core().addObject("bench_config", wsp::Value::parseJson(description()));
    loader.core().addTexture("bench", wsp::Texture::withSize(64, 64));
    wsp::LibraryAssetManager library(loader, "bench");
    auto stage = std::make_shared<wsp::Stage>();
    std::vector<std::shared_ptr<wsp::QuavlePlayer>> players;
    for (int i = 0; i < kPlayers; ++i) {
        auto player = wsp::RavariUtils::createQuavleAnimation("big", library, scheduler);
        stage->addChild(player);
        player->play(true);
        players.push_back(player);
    }
    for (int i = 0; i < 120; ++i) scheduler.advanceTime(1.0 / 60); // warm up: every display made current once
    {
        // The block ends the counter's life before the entries below are added to the counters
        // map, which allocates.
        wsp::bench::AllocationCounter allocations(state, "allocs_per_tick");
        for (auto _ : state) scheduler.advanceTime(1.0 / 60);
    }
    state.counters["players"] = kPlayers;
    state.counters["layers"] = kLayers;
}
BENCHMARK(BM_AnimationPlayersTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
