// Time from the show of a store window to its first drawn frame, over the generated pack's
// layouts and atlas, headless (a backend that only counts): the get-lives window and the
// no-internet window (its picture read from the pack's shared folder), at the first showing and at
// later ones, which reuse the kept viewer. Aim: under 200 ms each in a Release build. The hide
// and the frames it takes run outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ApplicationServices.h"
#include "core/assets/AssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "service_windows/NoInternetComponentController.h"
#include "service_windows/NoInternetComponentViewer.h"
#include "store/GetMoreLivesComponentController.h"
#include "store/GetMoreLivesComponentViewer.h"
#include "support/NullRenderBackend.h"

namespace {

namespace fs = std::filesystem;
using namespace wsp;

constexpr const char* GET_LIVES = "component_get_lives";
constexpr const char* NO_INTERNET = "component_no_internet";

struct StoreStage {
    StoreStage() : stage(std::make_shared<Stage>(1024, 650)), loader(scheduler, &backend), manager(registry, scheduler, activity, *stage) {
        scheduler.prefill(200, 200);
        const fs::path pack = WISPENDALE_ASSET_DIR;
        loader.addToQueue(false, {(pack / "textures" / "gui.png").string(), (pack / "textures" / "gui.xml").string()});
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.json").string(), "marvin_bitmap", std::nullopt, true, "font");
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.png").string(), std::nullopt, std::nullopt, true);
        loader.loadQueue();
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
        for (const char* key : {GET_LIVES, NO_INTERNET}) {
            loader.core().addObject(key, Value::parseJson(Files::readText(pack / "data" / "layouts" / (std::string(key) + ".json"))));
        }
        const std::string share = (pack / "share").string() + "/";
        registry.registeredComponents().insert_or_assign(
            GET_LIVES, std::make_shared<ComponentRegistryInfo>(
                           GET_LIVES,
                           [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                               return std::make_shared<GetMoreLivesComponentController>(static_cast<GetMoreLivesComponentViewer&>(v), p,
                                                                                        GetMoreLivesComponentController::Services{});
                           },
                           [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                               return std::make_shared<GetMoreLivesComponentViewer>(a);
                           },
                           20005, 0, true));
        registry.registeredComponents().insert_or_assign(
            NO_INTERNET, std::make_shared<ComponentRegistryInfo>(
                             NO_INTERNET,
                             [share](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                                 NoInternetComponentController::Services s;
                                 s.share = share;
                                 return std::make_shared<NoInternetComponentController>(static_cast<NoInternetComponentViewer&>(v), p, s);
                             },
                             [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                                 return std::make_shared<NoInternetComponentViewer>(a);
                             },
                             30009, 0, true));
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        services.componentManager = &manager;
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        options.services = &services;
        manager.init(loader, nullptr, *stage, nullptr, options);
    }

    bench::NullRenderBackend backend{bench::NullRenderBackend::TextureIds::OwnEach};
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage;
    AssetLoader loader;
    ComponentRegistry registry;
    ApplicationServices services;
    ComponentManager manager;
};

void BM_ShowToFirstFrame(benchmark::State& state) {
    const char* key = state.range(0) == 0 ? GET_LIVES : NO_INTERNET;
    StoreStage s;
    Painter painter(s.backend);
    for (auto _ : state) {
        s.manager.show(key, Value::object());
        s.scheduler.advanceTime(1.0 / 60);
        painter.drawFrame(*s.stage);
        state.PauseTiming();
        if (!s.manager.isOpened(key)) state.SkipWithError("the window did not open");
        s.manager.hide(key);
        for (int i = 0; i < 30; ++i) s.scheduler.advanceTime(1.0 / 60);
        state.ResumeTiming();
    }
    state.SetLabel(key);
}
BENCHMARK(BM_ShowToFirstFrame)->Arg(0)->Arg(1)->ArgName("window")->Unit(benchmark::kMillisecond);

// The first showing, when the viewer and its layout tree are made; a fresh stage each time.
void BM_FirstShowToFirstFrame(benchmark::State& state) {
    const char* key = state.range(0) == 0 ? GET_LIVES : NO_INTERNET;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<StoreStage>();
        Painter painter(s->backend);
        state.ResumeTiming();
        s->manager.show(key, Value::object());
        s->scheduler.advanceTime(1.0 / 60);
        painter.drawFrame(*s->stage);
        state.PauseTiming();
        if (!s->manager.isOpened(key)) state.SkipWithError("the window did not open");
        s.reset();
        state.ResumeTiming();
    }
    state.SetLabel(key);
}
BENCHMARK(BM_FirstShowToFirstFrame)->Arg(0)->Arg(1)->ArgName("window")->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
