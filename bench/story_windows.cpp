// Display-thread time of one frame while the movie window plays the pack's "movie_chapter_1":
// the scheduler's tick (the movie, its pan, the fades) and the frame drawn by a backend that
// only counts, in landscape (1024 x 650, fitted) and portrait (650 x 1024, panned). Aim: under
// 1 ms a frame in a Release build. A movie that ends is shown again, its bundle loaded again,
// outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ApplicationServices.h"
#include "core/assets/AssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "map/windows/MovieComponentController.h"
#include "map/windows/MovieComponentViewer.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "support/NullRenderBackend.h"

namespace {

namespace fs = std::filesystem;
using namespace wsp;

constexpr const char* MOVIE = "component_animation_movie";

// Members are built in declaration order, whatever the order of the initializer list, and several
// constructors take a reference or pointer to an earlier member. Backend and scheduler must
// therefore stay above loader, and registry, scheduler, activity and stage above manager.
struct MovieStage {
    MovieStage(double w, double h) : stage(std::make_shared<Stage>(w, h)), loader(scheduler, &backend), manager(registry, scheduler, activity, *stage) {
        scheduler.prefill(200, 200);
        const fs::path pack = WISPENDALE_ASSET_DIR;
        loader.addToQueue(false, {(pack / "textures" / "gui.png").string(), (pack / "textures" / "gui.xml").string()});
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.json").string(), "marvin_bitmap", std::nullopt, true, "font");
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.png").string(), std::nullopt, std::nullopt, true);
        loader.loadQueue();
        // Thirty ticks of 1/60 s move the scheduler on by 0.5 s of its own time, with no real
        // waiting.
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
        loader.core().addObject(MOVIE, Value::parseJson(Files::readText(pack / "data" / "layouts" / (std::string(MOVIE) + ".json"))));
        // Replaces an entry already held under this name. The downcast in the controller factory
        // relies on the viewer factory of the same entry, which makes a MovieComponentViewer;
        // change the two together.
        registry.registeredComponents().insert_or_assign(
            MOVIE, std::make_shared<ComponentRegistryInfo>(
                       MOVIE,
                       [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                           return std::make_shared<MovieComponentController>(static_cast<MovieComponentViewer&>(v), p);
                       },
                       [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<MovieComponentViewer>(a); },
                       30001));
        // These are raw pointers into this object, so a MovieStage must stay where it was built; a
        // copy or move would leave them aimed at the old one. They are filled in before init
        // receives the struct.
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        services.componentManager = &manager;
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        options.services = &services;
        manager.init(loader, nullptr, *stage, nullptr, options);
    }

    // The bundle as the scenario plan loads it, then the window, run until the movie plays.
    void start() {
        const fs::path folder = fs::path(WISPENDALE_ASSET_DIR) / "share" / "map" / "animations";
        loader.addToQueue(false, {(folder / "movie_chapter_1.png").string(), (folder / "movie_chapter_1_config.json").string()});
        loader.loadQueue();
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
        manager.show(MOVIE, Value::array({"movie_chapter_1", true}));
        // Seventy ticks, about 1.17 s of scheduler time, carry the window from show to a playing
        // movie.
        for (int i = 0; i < 70; ++i) scheduler.advanceTime(1.0 / 60);
    }

    bench::NullRenderBackend backend{bench::NullRenderBackend::TextureIds::OwnEach};
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage;
    AssetLoader loader;
    ComponentRegistry registry;
    ApplicationServices services;
    // Declared last, so it is destroyed first, while the services, registry, loader and stage it
    // was given still exist.
    ComponentManager manager;
};

void BM_MoviePlayingFrame(benchmark::State& state) {
    const bool portrait = state.range(0) != 0;
    MovieStage s(portrait ? 650 : 1024, portrait ? 1024 : 650);
    // Runs before the loop, so the first load and the opening ticks stay out of the measured time.
    s.start();
    Painter painter(s.backend);
    double drawCalls = 0;
    for (auto _ : state) {
        // Checked ahead of the tick: the frame in which the movie closes is still timed, and the
        // restart waits for the next iteration.
        if (!s.manager.isOpened(MOVIE)) {
            state.PauseTiming();
            s.start();
            state.ResumeTiming();
        }
        s.scheduler.advanceTime(1.0 / 60);
        painter.drawFrame(*s.stage);
        // Keeps the costliest frame, not an average: frames of 12, 15 and 9 calls report 15. The
        // explicit double lets std::max take a count of another type.
        drawCalls = std::max<double>(drawCalls, s.backend.lastFrameStats().drawCalls);
    }
    state.counters["draw calls (max)"] = drawCalls;
}
// Two runs, portrait:0 and portrait:1. Times print in microseconds, so the 1 ms aim reads as 1000.
BENCHMARK(BM_MoviePlayingFrame)->Arg(0)->Arg(1)->ArgName("portrait")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
