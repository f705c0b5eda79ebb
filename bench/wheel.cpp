// Display-thread time of one frame of the wheel of fortune turning in free mode over the
// generated pack: the scheduler's tick (the wheel's turn and, every sixth frame, the next light
// of the ring) and the frame drawn by a backend that only counts, in landscape and portrait.
// Aim: under 0.5 ms a frame in a Release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/ApplicationServices.h"
#include "core/assets/AssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/BalancePrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/UserData.h"
#include "data/WheelOfFortuneProto.h"
#include "map/windows/wheel/WheelOfFortuneBtnComponentController.h"
#include "map/windows/wheel/WheelOfFortuneComponentController.h"
#include "map/windows/wheel/WheelOfFortuneComponentViewer.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "support/NullRenderBackend.h"

namespace {

namespace fs = std::filesystem;
using namespace wsp;

// Assembles just enough of the application to show one window: a loader, a registry holding a
// single component, game data read from the pack, and a manager tying them to a stage. WheelStage
// owns all of it and must load assets and data, register the component and fill the services
// before the manager is initialised. Its tick moves the scheduler and a simulated clock together,
// and open uses it to bring the wheel into motion. The benchmark then alternates one tick with one
// drawn frame and reads the backend's statistics after each.
constexpr const char* WHEEL = WheelOfFortuneComponentController::COMPONENT_NAME;

// Deriving from ModelAccessLevel is how this code gets the key that UserData's setter takes.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

struct WheelStage {
    // Members are built in the order they are declared, not in the order of this list. The loader
    // needs the scheduler and backend, and the manager needs the registry, scheduler, activity and
    // stage, so those fields must stay declared above their users.
    WheelStage(double w, double h) : stage(std::make_shared<Stage>(w, h)), loader(scheduler, &backend), manager(registry, scheduler, activity, *stage) {
        scheduler.prefill(200, 200);
        loader.addToQueue(false, {(pack / "textures" / "gui.png").string(), (pack / "textures" / "gui.xml").string()});
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.json").string(), "marvin_bitmap", std::nullopt, true, "font");
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.png").string(), std::nullopt, std::nullopt, true);
        loader.loadQueue();
        // Thirty passes give the queued loads half a simulated second before the strings and the
        // layout are added.
        tick(30);
        loader.core().addObject("strings", Value::parseJson(Files::readText(fs::path(WISPENDALE_SOURCE_DIR) / "data" / "strings.json")));
        loader.core().addObject(WHEEL, Value::parseJson(Files::readText(pack / "data" / "layouts" / (std::string(WHEEL) + ".json"))));
        const Value config = Value::parseJson(Files::readText(pack / "data" / "main_config.json"));
        // The service callbacks below go through the wheel prototype held here, so the balance has
        // to be read before the component is shown.
        balance.readExternal(config["balance"]);
        rewards.readExternal(config["game"]["rewardPrototypesCollection"]);
        user.setWheelOfFortuneRewardId(Writer::key(), -1);
        registry.registeredComponents().insert_or_assign(
            WHEEL, std::make_shared<ComponentRegistryInfo>(
                       WHEEL,
                       [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                           // The callbacks capture this object and read its fields when called, so
                           // they follow the moving clock, and the WheelStage must stay at one
                           // address.
                           WheelOfFortuneComponentController::Services s;
                           s.user = &user;
                           s.proto = [this] { return balance.getWheelOfFortuneProto().get(); };
                           s.rewards = [this] { return &rewards; };
                           s.price = [this] { return std::shared_ptr<const SubTypedQuantityData>(balance.getWheelOfFortuneProto()->getSpinPrice()); };
                           s.diffFreeSpin = [this] {
                               return WheelOfFortuneBtnComponentController::diffFreeSpin(
                                   user.getLastUseWheelOfFortuneLocalTime(), balance.getWheelOfFortuneProto()->getFreeSpinDelayHours(), nowMs);
                           };
                           s.nowMs = [this] { return nowMs; };
                           // The engine is a member with a fixed seed, so each new WheelStage
                           // starts from the same random sequence.
                           s.random = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random); };
                           s.share = (pack / "share").string() + "/";
                           // The unchecked cast relies on the viewer factory just below creating
                           // exactly this type; change the two together.
                           return std::make_shared<WheelOfFortuneComponentController>(static_cast<WheelOfFortuneComponentViewer&>(v), p, s);
                       },
                       [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                           return std::make_shared<WheelOfFortuneComponentViewer>(a);
                       },
                       20005, 0, true, false));
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        services.componentManager = &manager;
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        options.services = &services;
        manager.init(loader, nullptr, *stage, nullptr, options);
    }

    void tick(int frames) {
        // The clock moves after the scheduler, so callbacks run during a pass still see the time
        // before it. Thirty frames add 0.5 s to the scheduler and 500 to nowMs.
        for (int i = 0; i < frames; ++i) {
            scheduler.advanceTime(1.0 / 60);
            nowMs += 1000.0 / 60;
        }
    }

    // Opened in free mode, the atlas loaded on demand, until the wheel turns.
    bool open() {
        manager.show(WHEEL);
        // Waits at most 200 passes, about 3.3 simulated seconds, for the viewer to exist and be
        // built; the null test must come first.
        for (int i = 0; i < 200 && !(viewer() != nullptr && viewer()->built()); ++i) tick(1);
        // Forty more passes, about 0.67 s, let the turn begin; the state is then checked rather
        // than assumed.
        tick(40);
        return viewer() != nullptr && viewer()->spinState() == WheelOfFortuneComponentViewer::SpinState::Moving;
    }
    WheelOfFortuneComponentViewer* viewer() const {
        // Gives null both when there is no component and when it has another type.
        return dynamic_cast<WheelOfFortuneComponentViewer*>(manager.takeComponent(WHEEL).get());
    }

    const fs::path pack = WISPENDALE_ASSET_DIR;
    bench::NullRenderBackend backend{bench::NullRenderBackend::TextureIds::OwnEach};
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage;
    AssetLoader loader;
    ComponentRegistry registry;
    ApplicationServices services;
    ComponentManager manager;
    BalancePrototype balance;
    RewardPrototypeCollection rewards;
    UserData user;
    std::mt19937_64 random{20260};
    double nowMs = 1.7e12;
};

void BM_WheelSpinningFrame(benchmark::State& state) {
    const bool portrait = state.range(0) != 0;
    WheelStage s(portrait ? 650 : 1024, portrait ? 1024 : 650);
    if (!s.open()) {
        state.SkipWithError("the wheel does not turn");
        return;
    }
    Painter painter(s.backend);
    double drawCalls = 0;
    for (auto _ : state) {
        s.tick(1);
        painter.drawFrame(*s.stage);
        // Each finished frame replaces the statistics, so the peak is gathered inside the loop.
        drawCalls = std::max<double>(drawCalls, s.backend.lastFrameStats().drawCalls);
    }
    state.counters["draw calls (max)"] = drawCalls;
    // Read once after the loop, so it describes the final frame only.
    state.counters["lights lit"] = s.viewer()->litLight();
}
BENCHMARK(BM_WheelSpinningFrame)->Arg(0)->Arg(1)->ArgName("portrait")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
