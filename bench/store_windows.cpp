// Time from the show of a store window to its first drawn frame, over the generated pack's
// layouts and atlas, headless (a backend that only counts): the get-lives window, the
// no-internet window (its picture read from the pack's shared folder) and the bank with the
// pack's packs (its short list built, rows and reward items made), at the first showing and at
// later ones, which reuse the kept viewer. Aim: under 200 ms each in a Release build. The hide
// and the frames it takes run outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <vector>
#include <memory>
#include <string>

#include "app/StoreRecords.h"
#include "core/ApplicationServices.h"
#include "core/IBankController.h"
#include "core/BaseController.h"
#include "core/registry/ClassRegistry.h"
#include "data/RewardPrototype.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankProductData.h"
#include "store/NewBankComponentController.h"
#include "store/NewBankComponentViewer.h"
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
constexpr const char* BANK = "component_new_bank";
const char* const WINDOWS[] = {GET_LIVES, NO_INTERNET, BANK};

struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The pack's bank packs with their rewards and a price each, as the store gives them.
struct PackBank : BaseController, IBankController {
    explicit PackBank(const Value& config) : BaseController(nullptr) {
        std::map<std::string, Value> rewards;
        for (const Value& r : config["game"]["rewardPrototypesCollection"]["rewardPrototypes"].asArray()) rewards[r["ident"].asString()] = r;
        for (const Value& p : config["bankData"]["bankPrototypeCollection"]["packs"][0]["protos"].asArray()) {
            auto pack = std::make_shared<BankPackProto>();
            pack->readExternal(p);
            for (const std::string& ident : pack->getRewardProtoIdents()) {
                auto reward = std::make_shared<RewardPrototype>();
                reward->readExternal(rewards[ident]);
                pack->addRewardPrototype(reward);
            }
            auto product = std::make_shared<BankProductData>();
            product->setBankProto(Writer::key(), pack);
            product->setCurrencyAndPrice(Writer::key(), "USD", 4.99);
            products[pack->getUniqueIdent()] = product;
            packs.push_back(pack);
        }
    }
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        const auto found = products.find(ident);
        return found != products.end() ? found->second : nullptr;
    }
    void loadExternalProducts(std::function<void()> done) override { done(); }
    std::map<std::string, std::shared_ptr<IBankProductData>> products;
    std::vector<std::shared_ptr<BankPackProto>> packs;
};

struct StoreStage {
    StoreStage() : stage(std::make_shared<Stage>(1024, 650)), loader(scheduler, &backend), manager(registry, scheduler, activity, *stage) {
        scheduler.prefill(200, 200);
        const fs::path pack = WISPENDALE_ASSET_DIR;
        loader.addToQueue(false, {(pack / "textures" / "gui.png").string(), (pack / "textures" / "gui.xml").string()});
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.json").string(), "marvin_bitmap", std::nullopt, true, "font");
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.png").string(), std::nullopt, std::nullopt, true);
        loader.loadQueue();
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
        for (const char* key : {GET_LIVES, NO_INTERNET, BANK, "control_cash_bank", "control_booster_bank", "control_bank_reward_item"}) {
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
        registry.registeredComponents().insert_or_assign(
            BANK, std::make_shared<ComponentRegistryInfo>(
                      BANK,
                      [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                          NewBankComponentController::Services s;
                          s.packs = [this] { return bank.packs; };
                          s.bank = [this]() -> IBankController* { return &bank; };
                          return std::make_shared<NewBankComponentController>(static_cast<NewBankComponentViewer&>(v), p, s);
                      },
                      [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                          return std::make_shared<NewBankComponentViewer>(a);
                      },
                      20009, 0, true));
        StoreRecords::registerClasses(classes);
        services.classes = &classes;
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
    ClassRegistry classes;
    PackBank bank{Value::parseJson(Files::readText(fs::path(WISPENDALE_ASSET_DIR) / "data" / "main_config.json"))};
    ApplicationServices services;
    ComponentManager manager;
};

// The bank's short list is there, every row drawn; other windows have no list.
bool listed(ComponentManager& manager, const char* key) {
    if (std::string(key) != BANK) return true;
    auto bank = std::dynamic_pointer_cast<NewBankComponentViewer>(manager.takeComponent(key));
    return bank != nullptr && bank->renderers().size() == 3;
}

void BM_ShowToFirstFrame(benchmark::State& state) {
    const char* key = WINDOWS[state.range(0)];
    StoreStage s;
    Painter painter(s.backend);
    for (auto _ : state) {
        s.manager.show(key, Value::object());
        s.scheduler.advanceTime(1.0 / 60);
        painter.drawFrame(*s.stage);
        state.PauseTiming();
        if (!s.manager.isOpened(key)) state.SkipWithError("the window did not open");
        if (!listed(s.manager, key)) state.SkipWithError("the bank listed no pack");
        s.manager.hide(key);
        for (int i = 0; i < 30; ++i) s.scheduler.advanceTime(1.0 / 60);
        state.ResumeTiming();
    }
    state.SetLabel(key);
}
BENCHMARK(BM_ShowToFirstFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("window")->Unit(benchmark::kMillisecond);

// The first showing, when the viewer and its layout tree are made; a fresh stage each time.
void BM_FirstShowToFirstFrame(benchmark::State& state) {
    const char* key = WINDOWS[state.range(0)];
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
        if (!listed(s->manager, key)) state.SkipWithError("the bank listed no pack");
        s.reset();
        state.ResumeTiming();
    }
    state.SetLabel(key);
}
BENCHMARK(BM_FirstShowToFirstFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("window")->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
