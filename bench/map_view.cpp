// The map screen over the generated pack: "map_intro"'s 36 background segments, 200 item views
// from the pack's item atlases (in runs by atlas, as a map part lists them), 20 flitterwing
// swarms, 6 walking characters, the gate and the screen's layout.
// - BM_MapViewFlingFrame: one frame of logic (the scheduler's pass: coasting, walks, swarms,
//   item players) while the map coasts from flings and a wheel zoom steps every 8 frames.
//   Starting a fling (the drag's touch events) is left out of time and allocations: it is input.
//   Aims: under 2 ms a frame, no allocation per frame once warm.
// - BM_MapViewDraw/<zoom x 100>: one frame drawn by a backend that counts draw calls, at zooms
//   0.7 to 1.2 about the map's middle and a corner. Aim: draw calls at most the visible segments
//   + 12. Reports the children the map's layers draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/ModelAccessLevel.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "core/components/AssetMediator.h"
#include "core/components/UiBuilder.h"
#include "core/layout/DefaultTweenBuilder.h"
#include "core/registry/ComponentRegistry.h"
#include "map/IScenarioResourcesStorage.h"
#include "map/MapCharacterStatePrototype.h"
#include "map/MapItemUserData.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/MapPartPrototypeCollection.h"
#include "map/UserMapCharacterData.h"
#include "map/UserTempMapData.h"
#include "map/travel/MapOptimizationsController.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/IRenderBackend.h"
#include "platform/text/BitmapFont.h"
#include "support/AllocationCounter.h"
#include "support/NullRenderBackend.h"

namespace {

using namespace wsp;
namespace fs = std::filesystem;

struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Answers each request with the same library, whatever name is asked for. The pointer is not
// owned: the library must outlive this object, as MapView::characters does by being declared
// before MapView::resources.
class PackCharacters : public IScenarioResourcesStorage {
public:
    explicit PackCharacters(Library* library) : _library(library) {}
    Library* getMapCharLibraryAsset(const std::string&) override { return _library; }

private:
    Library* _library;
};

// The constructor works in dependency order: map prototypes, then atlases and files, then the
// libraries built on them, then the viewer, and last the user data that fills it. Later steps use
// what earlier ones loaded, so they can't be swapped freely.
struct MapView {
    MapView() : loader(scheduler, &backend), stage(std::make_shared<Stage>(1024, 650)), touches(*stage) {
        scheduler.prefill(500, 500);
        const fs::path pack = WISPENDALE_ASSET_DIR;
        const fs::path share = pack / "share";
        maps = std::make_shared<MapPartPrototypeCollection>();
        maps->readExternal(Value::parseJson(Files::readText(fs::path(WISPENDALE_SOURCE_DIR) / "data" / "maps" / "maps.json")));
        // "map_intro" with 200 items made from its 12, in runs by atlas.
        const auto intro = maps->getMapProtoByIdent("map_intro");
        // The map part is copied by writing it to a Value, editing that and reading it back, which
        // leaves the loaded prototypes as they were.
        Value part = Value::object();
        intro->writeExternal(part);
        Value items = Value::array();
        const auto& originals = intro->m_mapItems();
        for (int i = 0; i < 200; ++i) {
            Value item = Value::object();
            // Integer division maps 200 items onto 12 originals in runs of 16 or 17: items 0 to 16
            // copy original 0, item 17 gives 204 / 200 = 1, and item 199 gives 2388 / 200 = 11.
            // The map part must hold at least 12 items.
            originals[static_cast<std::size_t>(i * 12 / 200)]->writeExternal(item);
            // Each copy needs its own ident. The two-character prefix matters too: the repair
            // choice below strips it with substr(2) and parses the rest as a number.
            item.set("ident", "b_" + std::to_string(i));
            // The multipliers scatter neighbours over the map while x stays within 60 to 1479 and
            // y within 80 to 1479. Item 20 gets x = 60 + 1940 % 1420 = 580 and y = 80 + 1060 =
            // 1140.
            item.set("map_point", Value::object({{"x", 60 + (i * 97) % 1420}, {"y", 80 + (i * 53) % 1400}}));
            items.push(std::move(item));
        }
        part.set("mapItems", std::move(items));
        part.set("ident", "bench_map");
        // The forest part comes along because the user data below unlocks "map_forest" and the
        // viewer is given the whole collection.
        Value forest = Value::object();
        maps->getMapProtoByIdent("map_forest")->writeExternal(forest);
        Value root = Value::object({{"mapParts", Value::array({part, forest})}});
        maps = std::make_shared<MapPartPrototypeCollection>();
        maps->readExternal(root);
        map = maps->getMapProtoByIdent("bench_map");

        keepAtlases = std::make_unique<MapOptimizationsController>(nullptr, loader, user, share.string() + "/");
        MapOptimizationsController& atlases = *keepAtlases;
        // The atlas calls have a fixed order around the load: work out which atlases the map
        // needs, ask for them, load the queue, report the load with onAssetsLoaded, and only then
        // attach the libraries to the map's items.
        atlases.calculateActualAtlases(*map);
        atlases.tryReloadAssets(false);
        std::vector<std::string> files = {(share / "gui" / "gui_animations.png").string(),
                                          (share / "gui" / "gui_animations_config.json").string(),
                                          (share / "map" / "animations" / "mapchars_intro.png").string(),
                                          (share / "map" / "animations" / "mapchars_intro_config.json").string(),
                                          (pack / "textures" / "particles.png").string(),
                                          (pack / "textures" / "particles.xml").string(),
                                          (pack / "textures" / "gui.png").string(),
                                          (pack / "textures" / "gui.xml").string(),
                                          (pack / "data" / "layouts" / "component_map_travel.json").string()};
        for (int i = 0; i < 36; ++i) {
            files.push_back((share / "map" / "backgrounds" / "intro_bg" / ("intro_bg-d-" + std::to_string(i) + ".png")).string());
        }
        loader.addToQueue(false, files);
        loader.loadQueue();
        // Loading moves on through scheduler passes, so two seconds of its clock run here before
        // anything below uses the files.
        for (int i = 0; i < 120; ++i) scheduler.advanceTime(1.0 / 60);
        atlases.onAssetsLoaded();
        atlases.attachLibraries(*map);
        font = BitmapFont::fromFiles(backend, (pack / "fonts").string(), "marvin_bitmap");
        // A font that could not be read comes back null and is not registered; the scene is then
        // built without it.
        if (font) loader.core().addFont("marvin_bitmap", font);
        // The library names match the base names of the image and config pairs queued above, so
        // these lines have to follow the load.
        gui = std::make_unique<LibraryAssetManager>(loader, "gui_animations");
        characters = std::make_unique<LibraryAssetManager>(loader, "mapchars_intro");
        resources = std::make_unique<PackCharacters>(characters.get());

        ui = std::make_unique<UiBuilder>(mediator, scheduler, *stage, registry, std::make_unique<DefaultTweenBuilder>(scheduler));
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        // The arguments carry raw pointers to the builder, loader, library and services, which is
        // why all of these are members and not locals.
        ComponentViewerArgs args{"component_map_travel", ui.get(), &loader, gui.get(), false, &services};
        // A fixed seed and one shared engine, so that each run draws the same random numbers.
        auto engine = std::make_shared<std::mt19937>(7);
        viewer = std::make_shared<MapTravelComponentViewer>(
            args, [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); });
        stage->addChild(viewer);
        viewer->show();

        // The ident has to be the one given to the copied map part, and the characters below are
        // filed under it as well.
        auto data = std::make_shared<UserTempMapData>("bench_map");
        // Idents run from b_0 to b_199, so the numbers that end in 5 (5, 15, up to 195) are
        // picked. That is exactly 20, and the limit of 20 would matter only with more items.
        int repaired = 0;
        for (const auto& proto : map->m_mapItems()) {
            auto record = std::make_shared<MapItemUserData>(proto->getIdent(), proto);
            // Every tenth item repaired: 20 swarms.
            if (repaired < 20 && std::stoi(proto->getIdent().substr(2)) % 10 == 5) {
                record->m_animation(Access::key(), "Idle_1");
                ++repaired;
            }
            data->items.push_back(record);
        }
        data->unlockMap(Access::key(), "map_forest");
        // The suffixes keep the names distinct while several walkers share one clip.
        const char* walkers[] = {"fairy", "Dog", "Wizard", "Dog_2", "Wizard_2", "Dog_3"};
        for (int i = 0; i < 6; ++i) {
            const std::string name = walkers[i];
            // Takes the part before the underscore: "Dog_2" gives "Dog", and "Dog", where find
            // returns npos, is kept whole.
            const std::string clip = name == "fairy" ? "fairy" : name.substr(0, name.find('_'));
            // Spreads the six over the map: number 4 starts at x = 200 + 800 = 1000, y = 300 + 1 *
            // 300 = 600.
            const int x = 200 + i * 200, y = 300 + (i % 3) * 300;
            auto state = std::make_shared<MapCharacterStatePrototype>();
            // The guide idles where she is; the others walk a route of three points.
            const std::string route = clip == "fairy"
                ? R"([{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"idleTime":1}])"
                : R"([{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"walkSpeed":2},{"x":)" +
                      std::to_string(x + 150) + R"(,"y":)" + std::to_string(y + 40) + R"(,"idleTime":0.5,"walkSpeed":2},{"x":)" +
                      std::to_string(x + 40) + R"(,"y":)" + std::to_string(y + 90) + "}]";
            state->readExternal(Value::parseJson(R"({"name":")" + name + R"(","clip":")" + clip + R"(","animation":")" +
                                                 (clip == "fairy" ? "Idle" : "Run") + R"(","routePoints":)" + route + "}"));
            data->addCharacter(Access::key(), std::make_shared<UserMapCharacterData>("bench_map", state));
        }
        // Comes last because the viewer is handed the maps, the character library and the filled
        // user data together.
        viewer->init(maps, resources.get(), std::make_shared<MapModuleUserData>(), data);
        viewer->scrollMapToPoint({768, 768}, 0);
        // Warm-up: the swarms join their layer, every walk and label has looped.
        for (int i = 0; i < 600; ++i) frame();
    }

    // One frame of the game's logic, used for the warm-up as well as the timed loop. The count
    // goes up before the test, so the first zoom step falls on the eighth call, and the 600
    // warm-up frames already make 75 steps.
    void frame() {
        ++frames;
        if (frames % 8 == 0) {
            // The wheel's step, back and forth across the player's range.
            double next = viewer->mapScale() + 0.05 * zoomDirection;
            // The 1e-9 allows for rounding in repeated steps of 0.05: without it, a step that
            // lands on a limit could count as past it and turn back one step early.
            if (next > MapTravelComponentViewer::MAX_USER_SCALE + 1e-9 || next < MapTravelComponentViewer::MIN_USER_SCALE - 1e-9) {
                // At a limit the direction flips and the step is taken again the other way, so the
                // zoom doesn't stand still for a turn.
                zoomDirection = -zoomDirection;
                next = viewer->mapScale() + 0.05 * zoomDirection;
            }
            // The clamp removes the tiny excess that the tolerance above lets through.
            viewer->setMapScale(std::clamp(next, MapTravelComponentViewer::MIN_USER_SCALE, MapTravelComponentViewer::MAX_USER_SCALE));
        }
        scheduler.advanceTime(1.0 / 60);
    }
    // The comparison is exact, so this turns false only when both speed components are precisely
    // 0.
    bool coasting() const { return viewer->cameraSpeed().x != 0 || viewer->cameraSpeed().y != 0; }
    // A quick drag and release: the map coasts afterwards.
    void fling() {
        // Each fling goes against the one before, which moves the map back and forth instead of
        // pressing it into one edge. The first has direction -1.
        flingDirection = -flingDirection;
        // With d = -18 the pointer goes from (512, 325) through (494, 316) and (476, 307) to (458,
        // 298), and the release repeats that last point.
        const double d = 18 * flingDirection;
        touches.pointer(0, TouchPhase::Began, 512, 325, time);
        for (int i = 1; i <= 3; ++i) touches.pointer(0, TouchPhase::Moved, 512 + d * i, 325 + d * i / 2, time);
        touches.pointer(0, TouchPhase::Ended, 512 + d * 3, 325 + d * 1.5, time);
        // All events of one fling carry the same time; the next fling starts half a second later
        // on this clock.
        time += 0.5;
    }
    // Counts direct children only, over layer indices 0 to 7; a layer that is null adds nothing.
    int layerChildren() const {
        int n = 0;
        for (int i = 0; i < 8; ++i) n += viewer->layer(i) != nullptr ? viewer->layer(i)->numChildren() : 0;
        return n;
    }

    // Members are built in the order they are declared, and that order matters: the loader takes
    // the scheduler and this backend, the touch processor takes the stage, and the mediator takes
    // the loader's core.
    bench::NullRenderBackend backend{bench::NullRenderBackend::TextureIds::OwnEach};
    Scheduler scheduler;
    AssetLoader loader;
    std::shared_ptr<Stage> stage;
    TouchProcessor touches;
    AssetMediator mediator{loader.core()};
    ComponentRegistry registry;
    std::unique_ptr<UiBuilder> ui;
    ApplicationServices services;
    MapModuleUserData user;
    std::shared_ptr<MapPartPrototypeCollection> maps;
    std::shared_ptr<MapPartPrototype> map;
    std::unique_ptr<MapOptimizationsController> keepAtlases;
    std::shared_ptr<BitmapFont> font;
    std::unique_ptr<LibraryAssetManager> gui;
    std::unique_ptr<LibraryAssetManager> characters;
    std::unique_ptr<PackCharacters> resources;
    std::shared_ptr<MapTravelComponentViewer> viewer;
    int frames = 0;
    int zoomDirection = 1;
    int flingDirection = 1;
    // The clock for touch events only: fling() moves it on, and frame() leaves it alone.
    double time = 0;
};

// Each call builds its own MapView, so the loading and the 600 warm-up frames fall before the
// timed loop.
void BM_MapViewFlingFrame(benchmark::State& state) {
    MapView view;
    int flings = 0;
    {
        bench::AllocationCounter allocs(state, "allocs/frame");
        for (auto _ : state) {
            // The map is checked before every frame and flung again once it has stopped, so the
            // timed frames measure a moving map and not an idle one.
            if (!view.coasting()) {
                // The harness's own pause and resume allocate too: left out with the input.
                allocs.pause();
                state.PauseTiming();
                view.fling();
                ++flings;
                state.ResumeTiming();
                allocs.resume();
            }
            view.frame();
            benchmark::ClobberMemory();
        }
    }
    state.counters["flings"] = flings;
    state.counters["swarms"] = static_cast<double>(view.viewer->swarms().size());
    state.counters["characters"] = static_cast<double>(view.viewer->characterViews().size());
    state.counters["items"] = static_cast<double>(view.viewer->mapItemViews().size());
    state.counters["children drawn"] = view.layerChildren();
}
BENCHMARK(BM_MapViewFlingFrame)->Unit(benchmark::kMicrosecond);

void BM_MapViewDraw(benchmark::State& state) {
    // One view serves all the zoom cases and is kept until the process ends, which saves loading
    // the pack again for each. It carries its state from case to case, so the loop sets zoom and
    // position itself before each draw.
    static MapView* view = nullptr;
    if (view == nullptr) view = new MapView();
    const double zoom = static_cast<double>(state.range(0)) / 100;
    Painter painter(view->backend);
    // Starts far below any real result so that a negative worst case still shows: 27 calls with 20
    // visible segments give 27 - 32 = -5.
    double worstOver = -1e9;
    double drawCalls = 0, segments = 0, children = 0;
    const Point places[] = {{768, 768}, {0, 0}, {1536, 1536}, {300, 1200}};
    for (auto _ : state) {
        // One iteration draws four frames, one at each place, so the time reported covers all
        // four.
        for (const Point& p : places) {
            view->viewer->setMapScale(zoom);
            view->viewer->scrollMapToPoint(p, 0);
            // The scheduler is advanced directly and not through frame(), whose wheel steps would
            // change the zoom under test.
            view->scheduler.advanceTime(1.0 / 60);
            painter.drawFrame(*view->stage);
            const auto stats = view->backend.lastFrameStats();
            // The child count of layer 1 stands for the number of background segments in view.
            const double visible = view->viewer->layer(1)->numChildren();
            // The excess is worked out place by place, because the maxima below may come from
            // different places. With 30 calls for 25 segments at one place and 28 for 12 at
            // another, the worst is 28 - 24 = 4, while the two maxima would give 30 - 37 = -7.
            worstOver = std::max(worstOver, stats.drawCalls - (visible + 12));
            drawCalls = std::max<double>(drawCalls, stats.drawCalls);
            segments = std::max(segments, visible);
            children = std::max<double>(children, view->layerChildren());
        }
    }
    state.counters["zoom"] = zoom;
    state.counters["draw calls (max)"] = drawCalls;
    state.counters["visible segments (max)"] = segments;
    state.counters["children drawn (max)"] = children;
    // At most 0 when the aim holds at every place.
    state.counters["calls - (segments + 12)"] = worstOver;
}
// Eleven cases, from zoom 0.70 to 1.20 in steps of 0.05; the range is in whole hundredths because
// benchmark arguments are integers.
BENCHMARK(BM_MapViewDraw)->DenseRange(70, 120, 5)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
