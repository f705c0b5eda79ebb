// One frame of the map's pieces: 20 flitterwing swarms of 5 and 200 item views looping their
// labels, all advanced by the scheduler as the map screen runs them. Reports allocations per frame
// after a warm-up (a frame of the map should allocate nothing).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "map/MapItemPrototype.h"
#include "map/MapItemUserData.h"
#include "map/travel/FlitterwingParticleSystem.h"
#include "map/travel/MapItemControl.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "support/AllocationCounter.h"

namespace {

using namespace wsp;

// Deriving from ModelAccessLevel lets this struct hand out modelKey(), the first argument that the
// model setters libraryAsset and m_animation take in MapScene.
struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// One movie of 51 frames at 30 a second: Idle_0 covers frames 0 to 19 (0.67 s), Idle_1 frames 20
// to 49 (1 s), and frame 50 closes both layers. A change to one layer's durations needs the same
// total in the other.
const char* kLibrary = R"({"md5":"x","frameRate":30,"movies":[{"id":"house","layers":[
    {"name":"art","keyframes":[{"index":0,"duration":20,"ref":"dot","label":"Idle_0"},
                               {"index":20,"duration":30,"ref":"dot","label":"Idle_1","tweened":true},
                               {"index":50,"duration":1,"ref":"dot"}]},
    {"name":"over","keyframes":[{"index":0,"duration":50,"ref":"dot","loc":[4,4]},{"index":50,"duration":1,"ref":"dot"}]}]}],
    "textureGroups":[{"scaleFactor":1,"atlases":[{"file":"lib.png","textures":[
        {"symbol":"dot","rect":[0,0,16,16],"origin":[8,8]}]}]}]})";

struct MapScene {
    MapScene() : loader(scheduler, nullptr), stage(std::make_shared<Stage>(1024, 768)) {
        // The config and the texture go in before the library is built, because
        // LibraryAssetManager gets only the loader and the name "items" to find them by.
        loader.core().addObject("items_config", Value::parseJson(kLibrary));
        loader.core().addTexture("items", Texture::withSize(64, 64));
        library = std::make_shared<LibraryAssetManager>(loader, "items");
        std::vector<TexturePtr> frames;
        for (int i = 0; i < 6; ++i) frames.push_back(Texture::withSize(20, 20));
        // The seed is fixed so that runs repeat. The engine sits behind a shared_ptr because the
        // lambda is copied into each swarm: a captured engine would give all 20 the same sequence.
        auto engine = std::make_shared<std::mt19937>(7);
        auto random = [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
        for (int i = 0; i < 200; ++i) {
            auto proto = std::make_shared<MapItemPrototype>();
            // A grid of 20 columns and 10 rows that fits the 1024x768 stage: item 43 lands at x =
            // 43 % 20 * 50 = 150, y = 43 / 20 * 70 = 140.
            proto->readExternal(Value::parseJson("{\"ident\": \"item_" + std::to_string(i) +
                                                 "\", \"animation\": \"house\", \"map_point\": {\"x\": " +
                                                 std::to_string(i % 20 * 50) + ", \"y\": " + std::to_string(i / 20 * 70) + "}}"));
            proto->libraryAsset(Access::key(), library);
            auto record = std::make_shared<MapItemUserData>(proto->getIdent(), proto);
            // Odd items loop Idle_1, so half the views run the tweened label; even ones keep the
            // animation their record starts with.
            if (i % 2) record->m_animation(Access::key(), "Idle_1");
            auto view = std::make_shared<MapItemControl>(scheduler);
            view->init(record);
            stage->addChild(view);
            items.push_back(view);
        }
        for (int i = 0; i < 20; ++i) {
            auto swarm = std::make_shared<FlitterwingParticleSystem>(frames, 120, 100, 5, random);
            swarm->setPosition(i * 50, 300);
            stage->addChild(swarm);
            // A swarm has to be added to the scheduler by hand, whereas an item view is given the
            // scheduler when it is made.
            scheduler.add(swarm);
            swarms.push_back(swarm);
        }
        // Warm-up: every swarm complete, every label looped at least once.
        for (int i = 0; i < 240; ++i) frame();
    }
    void frame() { scheduler.advanceTime(1.0 / 60); }

    // Declared before the loader, which is constructed with a reference to it.
    Scheduler scheduler;
    AssetLoader loader;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<LibraryAssetManager> library;
    std::vector<std::shared_ptr<MapItemControl>> items;
    std::vector<std::shared_ptr<FlitterwingParticleSystem>> swarms;
};

void BM_MapPiecesFrame(benchmark::State& state) {
    MapScene scene;
    {
        // The inner block ends the counter's life with the loop, so the entries added to
        // state.counters below, which may allocate, stay outside it.
        bench::AllocationCounter allocs(state, "allocs/frame");
        for (auto _ : state) {
            scene.frame();
            benchmark::ClobberMemory();
        }
    }
    // Gives 100 when each of the 20 swarms holds its 5.
    std::uint32_t live = 0;
    for (const auto& swarm : scene.swarms) live += swarm->numParticles();
    state.counters["flitterwings"] = live;
    state.counters["items"] = static_cast<double>(scene.items.size());
}
BENCHMARK(BM_MapPiecesFrame);

void BM_SwarmsOnlyFrame(benchmark::State& state) {
    MapScene scene;
    {
        bench::AllocationCounter allocs(state, "allocs/frame");
        for (auto _ : state) {
            // Advances the swarms directly and leaves the scheduler still, so the item views cost
            // nothing here and each swarm moves once per iteration.
            for (const auto& swarm : scene.swarms) swarm->advanceTime(1.0 / 60);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_SwarmsOnlyFrame);

} // namespace

BENCHMARK_MAIN();
