// The map as the running game shows it, its real HUD on top (stars, settings, cash, lives, the
// play button): the whole start-up over the generated pack, headless, with a returning player's
// saved state, until the map has stood two seconds with nothing opening.
// - BM_MapHudFrame: one frame's logic (the main-thread queue and the scheduler's pass of 1/60 s)
//   while the map idles. Aim: under 2 ms, no allocation per frame once warm.
// - BM_MapHudDraw: one frame drawn by a backend that counts draw calls, each texture its own id
//   as on a real backend, so a change of atlas breaks a batch. Aim: at most 30 draw calls.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/EmbedResources.h"
#include "app/StartupRunner.h"
#include "core/components/ComponentManager.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/render/PngIO.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"
#include "support/AllocationCounter.h"
#include "support/NullRenderBackend.h"

namespace {

using namespace wsp;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Counts batches and the textures they use.
class CountingBackend final : public bench::NullRenderBackend {
public:
    CountingBackend() : NullRenderBackend(TextureIds::OwnEach, 1024, 650) {}
    void beginFrame(std::uint32_t clear) override {
        NullRenderBackend::beginFrame(clear);
        _textures.clear();
    }
    void drawTriangles(TextureId texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const int> indices) override {
        NullRenderBackend::drawTriangles(texture, blend, vertices, indices);
        _textures.insert(texture);
    }
    std::size_t textures() const { return _textures.size(); }

private:
    std::set<TextureId> _textures;
};

struct Run {
    const fs::path pack = WISPENDALE_ASSET_DIR;
    fs::path storage = fs::temp_directory_path() / ("wsp_bench_map_hud_" + std::to_string(::getpid()));
    Scheduler scheduler;
    ActivityGate activity;
    MainThreadQueue queue;
    CountingBackend backend;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    std::unique_ptr<KeyValueStore> config;
    std::unique_ptr<StartupRunner> runner;
    Clock::time_point began = Clock::now();

    Run() {
        fs::remove_all(storage);
        fs::create_directories(storage);
        fs::copy_file(pack / "data/state", storage / "state");
        config = std::make_unique<KeyValueStore>(storage, "WPDConfig");

        StartupRunner::Config c;
        c.scheduler = &scheduler;
        c.activity = &activity;
        c.stage = stage.get();
        c.backend = &backend;
        c.folders = Folders(pack, storage);
        c.userId = "5526390041718427";
        c.clock = [this] { return static_cast<std::int64_t>(std::chrono::duration<double, std::milli>(Clock::now() - began).count()); };
        c.loadingBudgetMs = 10;
        c.texts = EmbedResources::loadingStrings();
        c.tips = EmbedResources::loadingPhrases();
        c.mainQueue = &queue;
        c.config = config.get();
        c.clientVersion = "0.1.0";
        c.videoPlayer = [](const std::string&, std::function<void()>) -> std::unique_ptr<IVideoPlayer> { return nullptr; };
        c.random = [](std::size_t n) { return n - 1; };
        c.sceneSeed = 1;
        std::string error;
        c.font = BitmapFont::fromFiles(backend, (pack / "fonts").string(), "MarvinRound", &error);
        auto picture = [&](const char* file) { return Texture::fromImage(backend, loadPng((pack / file).string())); };
        c.launchImage = picture("1920.png");
        c.tipPanel = picture("loading_tip_panel.png");
        c.barBackground = picture("progress_bg.png");
        c.barFiller = picture("progress_filler.png");
        c.button = picture("loading_play_button.png");
        c.buttonPressed = picture("loading_play_button_down.png");
        runner = std::make_unique<StartupRunner>(std::move(c));
    }
    ~Run() {
        runner.reset();
        config.reset();
        std::error_code ignored;
        fs::remove_all(storage, ignored);
    }

    void tick() {
        queue.drain();
        scheduler.advanceTime(1.0 / 60.0);
    }
    // False when the start-up failed or the map never came.
    bool startToTheMap() {
        runner->start();
        for (int i = 0; i < 60 * 120 && runner->loadingScreen() != nullptr; ++i) {
            if (runner->failed()) return false;
            tick();
        }
        if (runner->failed() || runner->loadingScreen() != nullptr) return false;
        for (int i = 0; i < 120; ++i) tick();
        return !runner->componentManager().isOpened("component_game");
    }
};

Run* theMap(benchmark::State& state) {
    static Run* run = nullptr;
    if (run == nullptr) {
        run = new Run();
        if (!run->startToTheMap()) {
            state.SkipWithError(run->runner->failed() ? run->runner->failure().c_str() : "the map never settled");
            return nullptr;
        }
    }
    return run;
}

void BM_MapHudFrame(benchmark::State& state) {
    Run* run = theMap(state);
    if (run == nullptr) return;
    bench::AllocationCounter allocs(state, "allocs/frame");
    for (auto _ : state) {
        run->tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapHudFrame)->Unit(benchmark::kMicrosecond);

void BM_MapHudDraw(benchmark::State& state) {
    Run* run = theMap(state);
    if (run == nullptr) return;
    Painter painter(run->backend);
    for (auto _ : state) {
        run->tick();
        painter.drawFrame(*run->stage);
    }
    state.counters["draw calls"] = run->backend.lastFrameStats().drawCalls;
    state.counters["textures"] = static_cast<double>(run->backend.textures());
}
BENCHMARK(BM_MapHudDraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
