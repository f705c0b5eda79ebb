// The board view in full cascade: a 9 x 9 board built by the board (outline, backgrounds, cell
// views), all 81 chips on a path into their cells from far above, 100 effects playing over it and
// 20 particle trails crossing the stage. Measures the frame logic (one scheduler tick: aim under
// 2 ms, no heap allocation after warm-up) and a drawn frame on the null backend (aim: at most 30
// draw calls).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "board/GamePrototypeConfig.h"
#include "core/ApplicationServices.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticlePool.h"
#include "platform/texture/TextureAtlas.h"
#include "scene/Board.h"
#include "scene/ChipView.h"
#include "scene/FXManager.h"
#include "scene/GameSceneLayers.h"
#include "scene/Pools.h"
#include "scene/TrailParticleEffect.h"
#include "support/AllocationCounter.h"
#include "support/NullRenderBackend.h"

namespace {

// The tick benchmark lets the scene run and tops it up now and then, while the frame benchmark
// also draws it. Both start from the load set here: 81 chips, 100 effects and 20 trails.
constexpr int kSide = 9;
constexpr int kCells = kSide * kSide;
constexpr int kEffects = 100;
constexpr int kTrails = 20;

// Lays the labelled sequences end to end: Rest 1, Idle_1 12 and Land 8 start at 0, 1 and 13. The
// unlabelled one-frame key then lands at 21 and also closes the JSON list, since each labelled key
// ends in a comma.
std::string movie(const std::string& id, const std::vector<std::pair<std::string, int>>& sequences) {
    std::string keys;
    int index = 0;
    for (const auto& [label, frames] : sequences) {
        keys += R"({"index":)" + std::to_string(index) + R"(,"duration":)" + std::to_string(frames) +
                R"(,"ref":"gem","label":")" + label + R"("},)";
        index += frames;
    }
    keys += R"({"index":)" + std::to_string(index) + R"(,"duration":1,"ref":"gem"})";
    return R"({"id":")" + id + R"(","layers":[{"name":"gem","keyframes":[)" + keys + "]}]}";
}

std::string library() {
    std::string movies;
    for (int c = 1; c <= 6; ++c) {
        movies += movie("color" + std::to_string(c), {{"Rest", 1}, {"Idle_1", 12}, {"Land", 8}}) + ",";
    }
    // Long bursts, so a hundred of them stay on screen between refills.
    movies += movie("efbomb", {{"Rest", 4000}}) + "," + movie("Take", {{"Rest", 1}, {"Idle", 8}}) + ",";
    movies += movie("arrow", {{"Rest", 1}}) + "," + movie("no_swap", {{"Rest", 1}});
    // The symbols share one 256 x 256 image and their rectangles must stay inside it. The lowest,
    // waterlily, ends at y 250.
    return R"({"md5":"b","movies":[)" + movies + R"(],"textureGroups":[{"scaleFactor":1,"atlases":[{"file":"f.png","textures":[
        {"symbol":"gem","rect":[0,0,70,70],"origin":[35,35]},
        {"symbol":"kletka_1","rect":[70,0,70,70],"origin":[0,0]},
        {"symbol":"kletka_2","rect":[140,0,70,70],"origin":[0,0]},
        {"symbol":"waterlily_water_1","rect":[0,70,70,70],"origin":[0,0]},
        {"symbol":"02","rect":[70,70,70,70],"origin":[35,35]},
        {"symbol":"22","rect":[140,70,70,70],"origin":[35,35]},
        {"symbol":"25","rect":[0,140,70,70],"origin":[35,35]},
        {"symbol":"Sprite_obvodka_1","rect":[70,140,76,76],"origin":[38,38]},
        {"symbol":"label_png","rect":[150,140,20,20],"origin":[10,10]},
        {"symbol":"waterlily","rect":[0,210,40,40],"origin":[20,20]}]}]}]})";
}

// Members are built in the order declared and destroyed in reverse, so the backend and scheduler
// come first because later members are given their addresses. The pools and the trails hold
// lambdas that capture this, so a Scene must stay where it was constructed.
struct Scene {
    wsp::bench::NullRenderBackend backend;
    wsp::Scheduler scheduler;
    wsp::AssetLoader loader{scheduler, &backend};
    std::unique_ptr<wsp::LibraryAssetManager> lib;
    double seed = 0.37;
    std::shared_ptr<wsp::Pools> pools = std::make_shared<wsp::Pools>(scheduler, [this] {
        // Keeps the fraction of 3.7 times the last value, so results stay in [0, 1): 0.37 gives
        // 1.369, hence 0.369, then 0.3653. The fixed start makes each new Scene draw the same
        // sequence.
        seed = seed * 3.7 - static_cast<int>(seed * 3.7);
        return seed;
    });
    wsp::GamePrototypeConfig config;
    wsp::GameSceneLayers layers;
    wsp::ApplicationServices services;
    std::shared_ptr<wsp::Stage> stage = std::make_shared<wsp::Stage>(1024, 650);
    std::shared_ptr<wsp::Sprite> container = std::make_shared<wsp::Sprite>();
    std::shared_ptr<wsp::Board> board;
    std::unique_ptr<wsp::FXManager> fx;
    std::unique_ptr<wsp::TrailParticleEffect> trails;
    // One cell long and reused by refill, so sending a chip off needs no new vector here.
    std::vector<std::int32_t> path = std::vector<std::int32_t>(1);

    Scene() {
        scheduler.prefill(2048, 512);
        loader.core().addObject("field_config", wsp::Value::parseJson(library()));
        wsp::PixelImage atlas{256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 255)};
        loader.core().addTexture("field", wsp::Texture::fromImage(backend, atlas));
        lib = std::make_unique<wsp::LibraryAssetManager>(loader, "field");
        config.init(kSide, kSide);
        pools->setBoardConfig(&config);
        pools->init(lib.get(), nullptr, &loader, wsp::Value::object({}), [] {}, kCells, nullptr);
        stage->addChild(container);
        container->setPosition(100, 10);
        // The board and the effects share this container, which is why effects are counted
        // elsewhere as its children less one.
        layers.effectsLayer = container;
        services.pools = pools;
        services.scheduler = &scheduler;
        services.stage = stage.get();
        board = std::make_shared<wsp::Board>(services, lib.get(), nullptr, nullptr, config, layers);
        container->addChild(board);
        std::vector<std::uint32_t> cells(kCells, 1), chips(kCells), runes(kCells, 0);
        // Colours 1 to 6 match the movies color1 to color6. As 9 is not a multiple of 6, each row
        // starts three colours on from the one above: 1, 4, 1 and so on.
        for (int i = 0; i < kCells; ++i) chips[static_cast<std::size_t>(i)] = 1 + static_cast<std::uint32_t>(i % 6);
        board->build(cells, chips, runes, {});

        fx = std::make_unique<wsp::FXManager>(*pools, config, layers, stage.get(), nullptr);
        fx->init(container);
        wsp::TextureAtlas particles(wsp::Texture::fromImage(backend, wsp::PixelImage{32, 8, std::vector<std::uint8_t>(32 * 8 * 4, 255)}));
        // Cuts the 32 x 8 image into four 8 x 8 regions at x 0, 8, 16 and 24.
        for (int i = 1; i <= 4; ++i) particles.addRegion("particle_00" + std::to_string(i), {i * 8.0 - 8, 0, 8, 8});
        trails = std::make_unique<wsp::TrailParticleEffect>(scheduler, std::make_shared<wsp::ParticlePool>(4000),
                                                            [this] { return pools->random(); });
        trails->init(particles);
        refill();
    }

    // Every chip far above its cell and on a path into it, the effects and trails topped up.
    void refill() {
        for (int i = 0; i < kCells; ++i) {
            auto chip = board->getChipByIndex(i);
            // Chips still falling keep their course; only those at rest are lifted again.
            if (!chip || chip->isMoving()) continue;
            // The start is 4,000 cells of 70 up, at y -280,000, so a chip is still on its way long
            // after the refill.
            chip->setPosition(i % kSide * 70, -70.0 * 4000);
            path[0] = i;
            board->moveChipThrowPath(path);
        }
        // The one child left out is the board. A negative result simply skips the loop. With 100
        // missing, effects 81 to 99 wrap round to cells 0 to 18.
        const int missing = kEffects - (container->numChildren() - 1);
        for (int n = 0; n < missing; ++n) fx->showEffect("efbomb", "", n % kCells, 0);
        // Runs until 20 trails are in use, and relies on each create taking one from the available
        // count. That count also sets the end points, so no two trails of one refill take the same
        // line.
        while (trails->available() > wsp::TrailParticleEffect::POOL_SIZE - kTrails) {
            const int n = static_cast<int>(trails->available());
            trails->create(*stage, 20 * n, 600, 1000 - 20 * n, 40, 1e6);
        }
    }
};

void BM_BoardViewTick(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 600; ++i) scene.scheduler.advanceTime(1.0 / 60); // warm up
    int ticks = 0;
    {
        wsp::bench::AllocationCounter allocations(state, "allocs_per_tick");
        for (auto _ : state) {
            scene.scheduler.advanceTime(1.0 / 60);
            // 3,000 ticks are 50 seconds of scene time. The refill is kept out of both the clock
            // and the allocation count, or its setup work would show up as tick cost.
            if (++ticks % 3000 == 0) {
                state.PauseTiming();
                allocations.pause();
                scene.refill();
                allocations.resume();
                state.ResumeTiming();
            }
        }
    }
    // These show whether the load held to the end: fewer than 81 chips, 100 effects or 20 trails
    // means the last ticks were lighter.
    state.counters["chips_in_move"] = scene.board->chipsInMove();
    state.counters["effects"] = scene.container->numChildren() - 1;
    state.counters["trails"] = static_cast<double>(wsp::TrailParticleEffect::POOL_SIZE - scene.trails->available());
}
BENCHMARK(BM_BoardViewTick)->Unit(benchmark::kMicrosecond);

void BM_BoardViewFrame(benchmark::State& state) {
    Scene scene;
    wsp::Painter painter(scene.backend);
    for (int i = 0; i < 600; ++i) scene.scheduler.advanceTime(1.0 / 60);
    // Draws one frame before counting starts, so what the painter allocates on first use is not
    // charged to the loop.
    painter.drawFrame(*scene.stage);
    {
        wsp::bench::AllocationCounter allocations(state, "allocs_per_frame");
        for (auto _ : state) {
            // The tick is timed together with the drawing, so compare with BM_BoardViewTick to
            // judge the painter's share.
            scene.scheduler.advanceTime(1.0 / 60);
            painter.drawFrame(*scene.stage);
        }
    }
    // Taken from the last frame drawn, not averaged over the run.
    state.counters["draw_calls"] = scene.backend.lastFrameStats().drawCalls;
    state.counters["triangles"] = scene.backend.lastFrameStats().triangles;
}
BENCHMARK(BM_BoardViewFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
