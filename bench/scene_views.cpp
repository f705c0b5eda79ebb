// A board's views at work: 81 chip views falling (line chips looping their idle, plain chips
// idling now and then, landings on the way) over 81 cell views idling, all drawn from shared
// players of one atlas. Measures one scheduler tick (aim: under 0.5 ms, no heap allocation
// after warm-up) and one drawn frame (aim: at most 3 draw calls).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BitwiseMasks.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "scene/CellView.h"
#include "scene/ChipView.h"
#include "scene/Pools.h"
#include "support/AllocationCounter.h"
#include "support/NullRenderBackend.h"

namespace {

constexpr int kSide = 9;
constexpr int kCells = kSide * kSide;

// One layer per movie, a keyframe of a 70 px picture per sequence, with a tweened second layer
// so frames differ.
std::string movie(const std::string& id, const std::vector<std::pair<std::string, int>>& sequences) {
    std::string keys, glow;
    int index = 0;
    for (const auto& [label, frames] : sequences) {
        keys += R"({"index":)" + std::to_string(index) + R"(,"duration":)" + std::to_string(frames) +
                R"(,"ref":"gem","label":")" + label + R"("},)";
        glow += R"({"index":)" + std::to_string(index) + R"(,"duration":)" + std::to_string(frames) +
                R"(,"ref":"shine","loc":[4,4],"alpha":0.5},)";
        index += frames;
    }
    keys += R"({"index":)" + std::to_string(index) + R"(,"duration":1,"ref":"gem"})";
    glow += R"({"index":)" + std::to_string(index) + R"(,"duration":1,"ref":"shine"})";
    return R"({"id":")" + id + R"(","layers":[{"name":"gem","keyframes":[)" + keys + R"(]},{"name":"glow","keyframes":[)" +
           glow + "]}]}";
}

std::string library() {
    std::string movies;
    for (int c = 1; c <= 6; ++c) {
        movies += movie("color" + std::to_string(c), {{"Rest", 1}, {"Idle_1", 12}, {"Land", 8}, {"Vertical", 16}}) + ",";
    }
    movies += movie("glass", {{"Rest", 1}, {"Idle_1", 12}, {"Idle_2", 12}, {"Out_1", 8}, {"Out", 8}}) + ",";
    movies += movie("water", {{"Rest", 1}, {"In_1", 8}, {"Idle_11", 12}});
    return R"({"md5":"v","movies":[)" + movies + R"(],"textureGroups":[{"scaleFactor":1,"atlases":[{"file":"f.png","textures":[
        {"symbol":"gem","rect":[0,0,70,70],"origin":[35,35]},
        {"symbol":"shine","rect":[70,0,20,20],"origin":[10,10]},
        {"symbol":"Sprite_obvodka_1","rect":[90,0,76,76],"origin":[38,38]},
        {"symbol":"label_png","rect":[166,0,20,20],"origin":[10,10]},
        {"symbol":"waterlily","rect":[0,80,140,140],"origin":[70,70]}]}]}]})";
}

// The board: pools over one uploaded atlas, 81 cell views and 81 chip views, every chip sent a
// long way down from far above so it keeps falling for thousands of ticks.
struct Board {
    wsp::bench::NullRenderBackend backend;
    wsp::Scheduler scheduler;
    wsp::AssetLoader loader{scheduler, &backend};
    std::unique_ptr<wsp::LibraryAssetManager> lib;
    double seed = 0.37;
    wsp::Pools pools{scheduler, [this] {
                         seed = seed * 3.7 - static_cast<int>(seed * 3.7);
                         return seed;
                     }};
    std::shared_ptr<wsp::Stage> stage = std::make_shared<wsp::Stage>(1024, 650);
    std::shared_ptr<wsp::Sprite> layer = std::make_shared<wsp::Sprite>();
    std::vector<std::shared_ptr<wsp::CellView>> cells;
    std::vector<std::shared_ptr<wsp::ChipView>> chips;
    std::vector<std::int32_t> path;

    Board() {
        scheduler.prefill(1024, 256);
        loader.core().addObject("field_config", wsp::Value::parseJson(library()));
        wsp::PixelImage atlas{256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 255)};
        loader.core().addTexture("field", wsp::Texture::fromImage(backend, atlas));
        lib = std::make_unique<wsp::LibraryAssetManager>(loader, "field");
        pools.init(lib.get(), nullptr, &loader, wsp::Value::object({}), [] {}, kCells, nullptr);
        stage->addChild(layer);
        layer->setPosition(100, 20);
        for (int i = 0; i < kCells; ++i) {
            const std::uint32_t word = i % 3 == 0 ? (1u | (1u << 24)) // water
                                                  : wsp::BitwiseMasks::getCellByComponents(1, false, 0, false, 1 + i % 2, 0, i % 9 == 4);
            auto cell = wsp::CellView::create(word, pools, lib.get(), i);
            cell->setPosition((i % kSide) * 70, (i / kSide) * 70);
            layer->addChild(cell);
            cells.push_back(cell);
        }
        path.reserve(kSide + 1);
        for (int i = 0; i < kCells; ++i) {
            auto chip = pools.chipFromPOOL();
            layer->addChild(chip);
            const std::uint32_t colour = 1 + static_cast<std::uint32_t>(i % 6);
            const std::uint32_t special = i % 4 == 0 ? 6 : 0; // line chips loop their idle
            chip->setData(wsp::BitwiseMasks::getChipFromComponents(colour, special, 0, 0, 0, i % 7 == 0, 0), 0, false, true);
            chips.push_back(chip);
            drop(*chip, i);
        }
    }

    // Far above its cell, falling to it along its column.
    void drop(wsp::ChipView& chip, int i) {
        const int column = i % kSide, row = i / kSide;
        chip.setPosition(column * 70, -70.0 * 4000);
        path.clear();
        path.push_back(row * kSide + column);
        chip.moveTo(path);
    }

    void redropStopped() {
        for (int i = 0; i < kCells; ++i) {
            if (!chips[static_cast<std::size_t>(i)]->isMoving()) drop(*chips[static_cast<std::size_t>(i)], i);
        }
    }
};

void BM_SceneViewsTick(benchmark::State& state) {
    Board board;
    for (int i = 0; i < 600; ++i) board.scheduler.advanceTime(1.0 / 60); // warm up: idles and timers once
    int ticks = 0;
    {
        wsp::bench::AllocationCounter allocations(state, "allocs_per_tick");
        for (auto _ : state) {
            board.scheduler.advanceTime(1.0 / 60);
            if (++ticks % 3000 == 0) {
                state.PauseTiming();
                allocations.pause();
                board.redropStopped();
                allocations.resume();
                state.ResumeTiming();
            }
        }
    }
    int moving = 0;
    for (const auto& chip : board.chips) moving += chip->isMoving() ? 1 : 0;
    state.counters["chips_moving"] = moving;
    state.counters["views"] = static_cast<double>(board.cells.size() + board.chips.size());
}
BENCHMARK(BM_SceneViewsTick)->Unit(benchmark::kMicrosecond);

void BM_SceneViewsFrame(benchmark::State& state) {
    Board board;
    wsp::Painter painter(board.backend);
    for (int i = 0; i < 600; ++i) board.scheduler.advanceTime(1.0 / 60);
    board.chips[3]->showHint();
    painter.drawFrame(*board.stage);
    {
        wsp::bench::AllocationCounter allocations(state, "allocs_per_frame");
        for (auto _ : state) {
            board.scheduler.advanceTime(1.0 / 60);
            painter.drawFrame(*board.stage);
        }
    }
    state.counters["draw_calls"] = board.backend.lastFrameStats().drawCalls;
    state.counters["triangles"] = board.backend.lastFrameStats().triangles;
}
BENCHMARK(BM_SceneViewsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
