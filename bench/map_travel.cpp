// The home screen's load.
// - BM_ScenarioReplay: the replay of 300 completed quests whose start and finish scenarios hold
//   20 steps between them (repairs, animations, camera moves, walking characters) on a map part of
//   100 items. Aim: well under the 300 ms a whole map opening may take.
// - BM_MapTravelOpen/first and /lazy: "map_intro" opened by the map screen's controller over the
//   generated pack, headless, from the show to "LOAD_MAP_COMPLETE": the first opening reads the
//   36 background segments and the item atlases from disk, a lazy one (the return from a level)
//   finds them loaded. Scheduler passes of 1/60 s run as fast as the load lets them; the time is
//   the wall clock. Aim: under 300 ms each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "core/assets/AssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/MapPartPrototypeCollection.h"
#include "map/QuestsData.h"
#include "map/ScenariosProtoCollection.h"
#include "map/UserQuestData.h"
#include "map/UserQuestsCollectionData.h"
#include "map/UserTempMapData.h"
#include "map/travel/MapTravelComponentController.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "map/travel/ScenarioReplay.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"

namespace {

using namespace wsp;
namespace fs = std::filesystem;

struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// 300 quests, each with a start and a finish scenario of 10 steps, over 100 items.
struct ReplayData {
    MapPartPrototype part;
    ScenariosProtoCollection scenarios;
    QuestsData quests;
    MapModuleUserData user;

    ReplayData() {
        std::string items;
        for (int i = 0; i < 100; ++i) {
            items += (i > 0 ? "," : "") + std::string(R"({"ident":"item_)") + std::to_string(i) +
                     R"(","map_point":{"x":)" + std::to_string(i * 40) + R"(,"y":)" + std::to_string(i * 20) + "}}";
        }
        part.readExternal(Value::parseJson(R"({"ident":"map_intro","mapItems":[)" + items + "]}"));
        std::string all, questList;
        for (int q = 0; q < 300; ++q) {
            for (const char* kind : {"start", "finish"}) {
                std::string steps;
                for (int s = 0; s < 10; ++s) {
                    const std::string item = "item_" + std::to_string((q * 7 + s) % 100);
                    std::string step;
                    switch (s % 5) {
                    case 0:
                        step = R"({"type":"repair_map_item","data":")" + item + R"(","animAfterCast":"Fixed"})";
                        break;
                    case 1:
                        step = R"({"type":"play_animation","data":")" + item + R"(","animAfterCast":"Open"})";
                        break;
                    case 2:
                        step = R"({"type":"move_camera_on_point","data":")" + std::to_string(q) + "|" + std::to_string(s) + R"("})";
                        break;
                    case 3:
                        step = R"({"type":"character_action","character":{"name":"walker_)" + std::to_string(q % 6) +
                               R"(","clip":"Dog_walk","routePoints":[{"x":1,"y":2},{"x":3,"y":4}]}})";
                        break;
                    default:
                        step = R"({"type":"character_action","character":{"name":"fairy","clip":"fairy_fly","routePoints":[{"x":5,"y":6}]}})";
                        break;
                    }
                    steps += (s > 0 ? "," : "") + step;
                }
                all += (all.empty() ? "" : ",") + std::string(R"({"ident":")") + kind + "_" + std::to_string(q) +
                       R"(","steps":[)" + steps + "]}";
            }
            questList += (q > 0 ? "," : "") + std::string(R"({"ident":"q_)") + std::to_string(q) +
                         R"(","startScenario":"start_)" + std::to_string(q) + R"(","finishScenario":"finish_)" +
                         std::to_string(q) + R"("})";
        }
        scenarios.readExternal(Value::parseJson(R"({"mapScenarios":[)" + all + "]}"));
        quests.readExternal(Value::parseJson(R"({"mapQuests":[)" + questList + "]}"));
        for (int q = 0; q < 300; ++q) {
            auto record = std::make_shared<UserQuestData>();
            record->m_ident(Access::key(), "q_" + std::to_string(q));
            record->m_state(Access::key(), "completed");
            user.getQuestsCollection().push(Access::key(), record);
        }
    }
};

void BM_ScenarioReplay(benchmark::State& state) {
    ReplayData data;
    ScenarioReplay replay;
    const ScenarioReplay::Steps none;
    std::size_t characters = 0;
    for (auto _ : state) {
        auto result = replay.calculateViewerData({&data.user, &data.quests, &data.scenarios, &data.part, "map_intro", &none});
        characters = result->getCharacters().size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["characters"] = static_cast<double>(characters);
    state.counters["steps"] = 300 * 20;
}
BENCHMARK(BM_ScenarioReplay)->Unit(benchmark::kMillisecond);

// The map screen over a headless component manager and the pack's loader, with the pack's maps
// file and a new player's profile.
struct MapScreen {
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    ComponentRegistry registry;
    AssetLoader loader{scheduler, nullptr};
    MapPartPrototypeCollection maps;
    QuestsData quests;
    ScenariosProtoCollection scenarios;
    MapModuleUserData user;
    ComponentManager manager{registry, scheduler, activity, *stage, [](const std::string&) {}};
    int loads = 0;

    MapScreen() {
        const fs::path pack = WISPENDALE_ASSET_DIR;
        maps.readExternal(Value::parseJson(Files::readText(pack / "data/maps/maps.json")));
        loader.core().addObject("component_map_travel",
                                Value::parseJson(Files::readText(pack / "data/layouts/component_map_travel.json")));
        auto info = std::make_shared<ComponentRegistryInfo>(
            "component_map_travel",
            [this, pack](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                MapTravelComponentController::Services s;
                s.user = &user;
                s.maps = &maps;
                s.quests = &quests;
                s.scenarios = &scenarios;
                s.loader = &loader;
                s.share = (pack / "share").string() + "/";
                auto controller = std::make_shared<MapTravelComponentController>(viewer, parent, s);
                controller->addEventListener(MapTravelComponentController::LOAD_MAP_COMPLETE, [this](const Event&) { ++loads; });
                return controller;
            },
            [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<MapTravelComponentViewer>(args);
            },
            100, 0.01);
        registry.registeredComponents().insert_or_assign("component_map_travel", info);
        manager.init(loader, nullptr, *stage, nullptr);
    }

    // Shows the map and runs passes until its load is complete.
    void open() {
        const int before = loads;
        manager.show("component_map_travel");
        for (int i = 0; i < 100000 && loads == before; ++i) scheduler.advanceTime(1.0 / 60);
    }
};

void BM_MapTravelOpen(benchmark::State& state) {
    const bool lazy = state.range(0) == 1;
    std::unique_ptr<MapScreen> screen = std::make_unique<MapScreen>();
    int loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (lazy) {
            // The return from a level: the screen was shown and loaded before.
            if (screen->manager.isOpened("component_map_travel")) {
                screen->manager.hide("component_map_travel");
            } else {
                screen->open();
                screen->manager.hide("component_map_travel");
            }
        } else {
            // A new application: nothing of the map loaded, the controller not yet made.
            screen = std::make_unique<MapScreen>();
        }
        screen->scheduler.advanceTime(1.0 / 60);
        state.ResumeTiming();
        screen->open();
        loads = screen->loads;
    }
    state.SetLabel(lazy ? "lazy" : "first");
    state.counters["loads"] = loads;
}
BENCHMARK(BM_MapTravelOpen)->Arg(0)->Arg(1)->ArgName("lazy")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
