// Time from the show of a store window to its first drawn frame, over the generated pack's
// layouts and atlas, headless (a backend that only counts): the get-lives window, the
// no-internet window (its picture read from the pack's shared folder) and the bank with the
// pack's packs (its short list built, rows and reward items made), at the first showing and at
// later ones, which reuse the kept viewer; and the two sale windows (the cash one and the
// real-money one with its reward slots), their picture and slot layout already loaded; and the thematic and puzzle windows with their products built. Aim: under
// 200 ms each in a Release build. The hide and the frames it takes run outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <vector>
#include <functional>
#include <map>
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
#include "core/IBankController.h"
#include "core/components/UiBuilder.h"
#include "core/registry/ClassRegistry.h"
#include "data/RewardPrototypeCollection.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankProductData.h"
#include "data/sales/SalePrototype.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleControl.h"
#include "store/sales/windows/SaleTypeRealComponentController.h"
#include "store/sales/windows/SaleTypeRealComponentViewer.h"
#include "store/sales/windows/SaleTypeVirtualComponentController.h"
#include "store/sales/windows/SaleTypeVirtualComponentViewer.h"
#include "core/IBankProductData.h"
#include "core/registry/ClassRegistry.h"
#include "data/BalancePrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/UserData.h"
#include "data/bank/BankProductData.h"
#include "data/sales/SaleProductPrototype.h"
#include "data/sales/SalePrototype.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleControlClasses.h"
#include "store/sales/windows/SaleTypeThematicComponentController.h"
#include "store/sales/windows/SaleTypeThematicComponentViewer.h"
#include "store/sales/windows/SaleTypePuzzleComponentController.h"
#include "store/sales/windows/SaleTypePuzzleComponentViewer.h"

namespace {

namespace fs = std::filesystem;
using namespace wsp;

constexpr const char* GET_LIVES = "component_get_lives";
constexpr const char* NO_INTERNET = "component_no_internet";
constexpr const char* BANK = "component_new_bank";
// The benchmarks' argument is an index into this array, so a new window goes at the end and needs
// an Arg of its own.
const char* const WINDOWS[] = {GET_LIVES, NO_INTERNET, BANK};

// Hands out the key from ModelAccessLevel that the product setters below ask for as their first
// argument.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The pack's bank packs with their rewards and a price each, as the store gives them.
struct PackBank : BaseController, IBankController {
    // Works in two passes over the parsed main config: the reward records are first indexed by
    // ident, then each pack reads its own record and is given the rewards it names, in the order
    // it names them. One pack object is shared by its product, for lookups by ident, and by the
    // packs list, which keeps the order of the config.
    explicit PackBank(const Value& config) : BaseController(nullptr) {
        std::map<std::string, Value> rewards;
        for (const Value& r : config["game"]["rewardPrototypesCollection"]["rewardPrototypes"].asArray()) rewards[r["ident"].asString()] = r;
        // Reads the first group of packs alone.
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
            // The price is set here, once, so a product already carries it when a window first
            // asks for it.
            product->setCurrencyAndPrice(Writer::key(), "USD", 4.99);
            products[pack->getUniqueIdent()] = product;
            packs.push_back(pack);
        }
    }
    // An ident that no pack has gives null. The flag is ignored.
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        const auto found = products.find(ident);
        return found != products.end() ? found->second : nullptr;
    }
    // Calls back before it returns, so a window has no store answer to wait for across frames. The
    // callback must not be empty.
    void loadExternalProducts(std::function<void()> done) override { done(); }
    std::map<std::string, std::shared_ptr<IBankProductData>> products;
    std::vector<std::shared_ptr<BankPackProto>> packs;
};

// A small stand-alone version of the game's component stack: scheduler, stage, loader, registry
// and manager over a backend that draws nothing. The constructor loads the shared atlas and font,
// puts the parsed layouts into the loader, registers the three windows and then starts the
// manager. The factories and the services hold pointers into this object, so it must stay where it
// was built: keep it as a local, a member or behind a pointer, and do not copy or move it.
struct StoreStage {
    StoreStage() : stage(std::make_shared<Stage>(1024, 650)), loader(scheduler, &backend), manager(registry, scheduler, activity, *stage) {
        scheduler.prefill(200, 200);
        const fs::path pack = WISPENDALE_ASSET_DIR;
        loader.addToQueue(false, {(pack / "textures" / "gui.png").string(), (pack / "textures" / "gui.xml").string()});
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.json").string(), "marvin_bitmap", std::nullopt, true, "font");
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.png").string(), std::nullopt, std::nullopt, true);
        // The loader works through the scheduler, so the queue needs frames to finish. Thirty
        // steps of 1/60 give it half a second of scheduler time, which passes here without waiting
        // for the clock.
        loader.loadQueue();
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
        // The layouts are read and parsed here and stored under their names, which keeps the file
        // reading and the JSON parsing out of the timed part. Besides the windows' own layouts
        // these are the controls that the bank's rows and rewards are made from.
        for (const char* key : {GET_LIVES, NO_INTERNET, BANK, "control_cash_bank", "control_booster_bank", "control_bank_reward_item"}) {
            loader.core().addObject(key, Value::parseJson(Files::readText(pack / "data" / "layouts" / (std::string(key) + ".json"))));
        }
        // Joining paths leaves no slash at the end, so it is added for the services, which take
        // the folder as a plain string.
        const std::string share = (pack / "share").string() + "/";
        // Each entry pairs two factories: the second makes the viewer and the first makes a
        // controller for it. The controller's static_cast holds because the viewer factory of the
        // same entry makes that very type, so the two must be changed together.
        registry.registeredComponents().insert_or_assign(
            GET_LIVES, std::make_shared<ComponentRegistryInfo>(
                           GET_LIVES,
                           [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                               // This window is shown, drawn and hidden but none of its buttons is
                               // pressed, so its services are left empty.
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
                                 // The folder's string is captured by copy, because the
                                 // constructor's local is gone by the time a show runs this
                                 // factory.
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
                          // Returns a copy of the list, but the pack objects in it are shared, so
                          // the window works on the same packs that the bank's products refer to.
                          s.packs = [this] { return bank.packs; };
                          s.bank = [this]() -> IBankController* { return &bank; };
                          return std::make_shared<NewBankComponentController>(static_cast<NewBankComponentViewer&>(v), p, s);
                      },
                      [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                          return std::make_shared<NewBankComponentViewer>(a);
                      },
                      20009, 0, true));
        StoreRecords::registerClasses(classes);
        // The services are a set of plain pointers to members of this stage. They are filled in
        // before init is given their address.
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

    // Members are built in this order, whatever the order of the constructor's list. The loader
    // takes the scheduler and the backend, and the manager takes the registry, the scheduler, the
    // activity gate and the stage, so each must stand below what it is given. The manager, being
    // last, is also the first to be destroyed.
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
    // Made into a string so that the text is compared and not the two pointers.
    if (std::string(key) != BANK) return true;
    auto bank = std::dynamic_pointer_cast<NewBankComponentViewer>(manager.takeComponent(key));
    // The short list is expected to have three rows. A viewer that is missing or of another type
    // counts as not listed, which the benchmarks report as an error.
    return bank != nullptr && bank->renderers().size() == 3;
}

// One stage serves the whole loop, so the viewer made in the first pass is kept for the passes
// after it. The timed part is the show, one scheduler step and one draw. The library calls the
// function again with more passes until it has time enough, and each call starts with a new stage.
void BM_ShowToFirstFrame(benchmark::State& state) {
    const char* key = WINDOWS[state.range(0)];
    StoreStage s;
    Painter painter(s.backend);
    for (auto _ : state) {
        s.manager.show(key, Value::object());
        s.scheduler.advanceTime(1.0 / 60);
        painter.drawFrame(*s.stage);
        state.PauseTiming();
        // A window that failed to open would still give a frame, and a very quick one, so the
        // result is checked, with the clock paused, before it may count.
        if (!s.manager.isOpened(key)) state.SkipWithError("the window did not open");
        if (!listed(s.manager, key)) state.SkipWithError("the bank listed no pack");
        s.manager.hide(key);
        // Half a second of frames lets the hide run to its end. Otherwise the next show would meet
        // a window that is still closing.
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
        // Loading the atlas, the font and the layouts happens in this constructor, while the clock
        // is paused. What is left to time is the making of the viewer and its first frame.
        auto s = std::make_unique<StoreStage>();
        Painter painter(s->backend);
        state.ResumeTiming();
        s->manager.show(key, Value::object());
        s->scheduler.advanceTime(1.0 / 60);
        painter.drawFrame(*s->stage);
        state.PauseTiming();
        if (!s->manager.isOpened(key)) state.SkipWithError("the window did not open");
        if (!listed(s->manager, key)) state.SkipWithError("the bank listed no pack");
        // Tears the stage down while the clock is paused. Left to the end of the scope, its
        // destruction would fall into the timed part.
        s.reset();
        state.ResumeTiming();
    }
    state.SetLabel(key);
}
// The number of passes is fixed, because the library picks it by the timed part alone and would
// not see how long the untimed building of a stage takes in every pass.
BENCHMARK(BM_FirstShowToFirstFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("window")->Iterations(20)->Unit(benchmark::kMillisecond);

constexpr const char* REAL_SALE = "component_sales_type_real";
constexpr const char* VIRTUAL_SALE = "component_sales_type_virtual";

// One running sale of each kind, a day from its end.
struct BenchSales : ISaleController {
    // Only the two types that SaleStage fills in are known here. Another type gives null, which
    // stands for no running sale.
    std::shared_ptr<SalePrototype> getSaleProtoByType(const std::string& type) const override {
        return type == "real" ? real : type == "virtual" ? cash : nullptr;
    }
    // From here on the answers are constants: the sale is ready, no other sale exists or blocks it
    // and its time does not run down, so every showing meets the same state.
    bool checkSaleItemForReadyToShowByType(const std::string&) const override { return true; }
    std::optional<std::string> getComponentNameByType(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> getBtnComponentNameByType(const std::string&) const override { return std::nullopt; }
    double getSaleTimeByType(const std::string&) override { return 86400; }
    double getStartSaleTimeByType(const std::string&) const override { return 0; }
    bool checkOtherSaleExistByType(const std::string&) const override { return false; }
    bool checkBlockerSaleExistByType(const std::string&) const override { return false; }
    std::optional<std::string> getCurrentUserSaleIdentByType(const std::string&) const override { return std::nullopt; }
    void resetUserSaleDataByType(const std::string&) override {}
    std::shared_ptr<SalePrototype> real = std::make_shared<SalePrototype>();
    std::shared_ptr<SalePrototype> cash = std::make_shared<SalePrototype>();
};

struct BenchBank : BaseController, IBankController {
    BenchBank() : BaseController(nullptr) {}
    void loadExternalProducts(std::function<void()> done) override { done(); }
    // One product answers for every ident, so a lookup cannot fail whatever goods the sale names.
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string&, bool) override { return product; }
    // The product starts without a price and gets it when a window asks for the update, unlike in
    // PackBank, where the price is set at the start.
    void updatePrice(IBankProductData& p) override { p.setCurrencyAndPrice(modelKey(), "USD", 4.99); }
    std::shared_ptr<BankProductData> product = std::make_shared<BankProductData>();
};

// The store stage with the two sale windows registered over the pack's layouts, pictures, slot
// layout and rewards.
struct SaleStage {
    // The inner stage is complete and its manager started before this body runs. The sales,
    // pictures, layouts and windows are therefore added to a running stage, which must be done
    // before the first show.
    SaleStage() {
        const fs::path pack = WISPENDALE_ASSET_DIR;
        const Value config = Value::parseJson(Files::readText(pack / "data" / "main_config.json"));
        rewards.readExternal(config["game"]["rewardPrototypesCollection"]);
        // The names in this record have to match what is loaded below: image is the picture
        // real_offer_1.png and controlIdent is the key under which the slot layout is stored. If
        // one of them did not match, the window would have something left to load when it is
        // shown.
        sales.real->readExternal(Value::parseJson(R"({"ident": "real_offer_1", "saleType": "real", "goods_ident": "store.cash",
            "price": 4.99, "cash_value": 1500, "amount_of_discount": 50, "image": "real_offer_1", "controlIdent": "control_sale_real",
            "reward_ids": ["booster_1_1", "booster_2_1", "start_booster_1_1", "unlim_life_30_m"]})"));
        // This sale names no rewards and no slot control, so its picture is all it needs besides
        // the window's layout.
        sales.cash->readExternal(Value::parseJson(R"({"ident": "virtual_offer_1", "saleType": "virtual", "cashPrice": 300,
            "image": "virtual_sale_silver"})"));
        // Loaded ahead of the first show, so the benchmark times the window with its pictures at
        // hand and not the reading of the files.
        s.loader.addToQueue(false, {(pack / "share" / "images" / "real_offer_1.png").string(),
                                    (pack / "share" / "images" / "virtual_sale_silver.png").string()});
        s.loader.loadQueue();
        for (int i = 0; i < 30; ++i) s.scheduler.advanceTime(1.0 / 60);
        s.loader.core().addObject("control_sale_real",
                                  Value::parseJson(Files::readText(pack / "share" / "layouts" / "control_sale_real.json")));
        for (const char* key : {REAL_SALE, VIRTUAL_SALE}) {
            s.loader.core().addObject(key, Value::parseJson(Files::readText(pack / "data" / "layouts" / (std::string(key) + ".json"))));
        }
        classes.set<UiBuilder::ControlFactory>(SaleControl::CLASS_NAME, [](const ControlArgs& args) -> std::shared_ptr<BaseControl> {
            return std::make_shared<SaleControl>(args);
        });
        // Points the services at this struct's own registry, which holds just the sale control.
        // The classes that StoreRecords registered in the inner stage are no longer reached
        // through this pointer.
        s.services.classes = &classes;
        s.registry.registeredComponents().insert_or_assign(
            REAL_SALE, std::make_shared<ComponentRegistryInfo>(
                           REAL_SALE,
                           [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                               SaleTypeRealComponentController::Services services;
                               // The controllers get pointers to this struct's members through the
                               // captured this, so a SaleStage must not be moved once it is built.
                               services.sales = [this] { return &sales; };
                               services.bank = [this]() -> IBankController* { return &bank; };
                               services.rewards = [this]() -> const RewardPrototypeCollection* { return &rewards; };
                               return std::make_shared<SaleTypeRealComponentController>(static_cast<SaleTypeRealComponentViewer&>(v), p,
                                                                                        services);
                           },
                           [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                               return std::make_shared<SaleTypeRealComponentViewer>(a);
                           },
                           20003, 0, true));
        s.registry.registeredComponents().insert_or_assign(
            VIRTUAL_SALE, std::make_shared<ComponentRegistryInfo>(
                              VIRTUAL_SALE,
                              [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                                  // The cash window is given the sales alone, with no bank and no
                                  // reward collection.
                                  SaleTypeVirtualComponentController::Services services;
                                  services.sales = [this] { return &sales; };
                                  return std::make_shared<SaleTypeVirtualComponentController>(
                                      static_cast<SaleTypeVirtualComponentViewer&>(v), p, services);
                              },
                              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                                  return std::make_shared<SaleTypeVirtualComponentViewer>(a);
                              },
                              20003, 0, true));
    }

    StoreStage s;
    ClassRegistry classes;
    BenchSales sales;
    BenchBank bank;
    RewardPrototypeCollection rewards;
};

// Show to the first drawn frame of a sale window; arg 0 the cash window, 1 the real-money one.
void BM_SaleShowToFirstFrame(benchmark::State& state) {
    const char* key = state.range(0) == 0 ? VIRTUAL_SALE : REAL_SALE;
    // Built once, before the timing starts, and used for every pass, so the window's viewer is
    // kept from one showing to the next.
    SaleStage sale;
    Painter painter(sale.s.backend);
    for (auto _ : state) {
        sale.s.manager.show(key, Value::object());
        sale.s.scheduler.advanceTime(1.0 / 60);
        painter.drawFrame(*sale.s.stage);
        state.PauseTiming();
        if (!sale.s.manager.isOpened(key)) state.SkipWithError("the window did not open");
        // A window still loading its picture or slots is out of sight: that frame would not count.
        if (auto view = sale.s.manager.takeComponent(key); !view || !view->visible()) state.SkipWithError("the window is not in sight");
        sale.s.manager.hide(key);
        for (int i = 0; i < 30; ++i) sale.s.scheduler.advanceTime(1.0 / 60);
        state.ResumeTiming();
    }
    state.SetLabel(key);
}
BENCHMARK(BM_SaleShowToFirstFrame)->Arg(0)->Arg(1)->ArgName("window")->Unit(benchmark::kMillisecond);

// The autumn sale's window over the pack's sale: from the show to the first drawn frame with its
// three products built, its pictures and product layouts first read from the pack's shared folder
// (a fresh stage each time), or already loaded (later showings, kept viewer). Aim: under 200 ms.
struct ThematicSales : ISaleController {
    // The sale comes from the pack, so it is null until ThematicStage has found it, and stays null
    // if the pack does not have it.
    std::shared_ptr<SalePrototype> getSaleProtoByType(const std::string& type) const override {
        return type == SalePrototype::TYPE_THEMATIC ? proto : nullptr;
    }
    bool checkSaleItemForReadyToShowByType(const std::string&) const override { return true; }
    std::optional<std::string> getComponentNameByType(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> getBtnComponentNameByType(const std::string&) const override { return std::nullopt; }
    double getSaleTimeByType(const std::string&) override { return 3600; }
    double getStartSaleTimeByType(const std::string&) const override { return 0; }
    bool checkOtherSaleExistByType(const std::string&) const override { return false; }
    bool checkBlockerSaleExistByType(const std::string&) const override { return false; }
    std::optional<std::string> getCurrentUserSaleIdentByType(const std::string&) const override { return std::nullopt; }
    void resetUserSaleDataByType(const std::string&) override {}
    std::shared_ptr<SalePrototype> proto;
};

struct PricedBank : BaseController, IBankController {
    PricedBank() : BaseController(nullptr) {}
    void loadExternalProducts(std::function<void()> done) override {
        // The check matters because calling an empty std::function throws.
        if (done) done();
    }
    // Makes a product the first time an ident is asked for and keeps it, so the answer is never
    // null and later calls with the same ident get the same object, with any price already set on
    // it.
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        auto& product = products[ident];
        if (!product) product = std::make_shared<BankProductData>();
        return product;
    }
    void updatePrice(IBankProductData& p) override { p.setCurrencyAndPrice(modelKey(), "EUR", 4.99); }
    std::map<std::string, std::shared_ptr<IBankProductData>> products;
};

constexpr const char* THEMATIC = "component_sales_type_thematic_autumn";

// Adds the thematic window to a store stage. The base constructor has done its work before this
// one starts, so the loader, the registry and the manager can be used at once. Its pictures and
// product layouts are not loaded here on purpose: reading them is part of a first showing.
struct ThematicStage : StoreStage {
    ThematicStage() {
        const fs::path pack = WISPENDALE_ASSET_DIR;
        loader.core().addObject(THEMATIC, Value::parseJson(Files::readText(pack / "data" / "layouts" / (std::string(THEMATIC) + ".json"))));
        const Value config = Value::parseJson(Files::readText(pack / "data" / "main_config.json"));
        rewards.readExternal(config["game"]["rewardPrototypesCollection"]);
        balance.readExternal(config["balance"]);
        // The search does not stop at a match, so of two sales with this ident the later one would
        // be used.
        for (const auto& proto : balance.getSalePrototypes()) {
            if (proto->getIdent() == std::optional<std::string>("thematic_autumn_1")) sales.proto = proto;
        }
        // Without the sale there is nothing to show, and the window is left unregistered.
        if (!sales.proto) return;
        // Joins three lists by ident: the sale names its products and each product names its
        // rewards. The outer loop runs over the sale's own list, so the products end up in the
        // sale's order and not in that of the balance. A product must be named once, since a
        // second match would add its rewards again.
        for (const std::string& ident : sales.proto->getSaleProductPrototypeIdents()) {
            for (const auto& product : balance.getSaleProductPrototype()) {
                if (product->getIdent() != ident) continue;
                for (const std::string& reward : product->getRewardIds()) {
                    // A reward ident that the collection does not know is left out, so no null
                    // gets into the product's list.
                    if (auto r = rewards.getByIdent(reward)) product->rewardPrototypes(Writer::modelKey()).push_back(r);
                }
                // The sale and its products are the objects that the balance holds, not copies, so
                // what is added here is seen through the balance too.
                sales.proto->saleProductPrototype(Writer::modelKey()).push_back(product);
            }
        }
        // The sale controls go into this struct's registry first, then the services are pointed at
        // it, so a window is not built from a registry without them.
        SaleControlClasses::registerIn(classes);
        services.classes = &classes;
        const std::string share = (pack / "share").string() + "/";
        registry.registeredComponents().insert_or_assign(
            THEMATIC, std::make_shared<ComponentRegistryInfo>(
                          THEMATIC,
                          [this, share](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                              // The share string is copied into the factory, while sales, user and
                              // bank are reached through this and stay owned by the stage.
                              SaleTypeThematicComponentController::Services s;
                              s.sales = [this] { return &sales; };
                              s.user = [this] { return &user; };
                              s.bank = [this] { return &bank; };
                              s.share = share;
                              return std::make_shared<SaleTypeThematicComponentController>(
                                  static_cast<SaleTypeThematicComponentViewer&>(v), p, s);
                          },
                          [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                              return std::make_shared<SaleTypeThematicComponentViewer>(a);
                          },
                          20003, 0, true));
    }
    // Tells whether the sale's three products have their controls. No viewer yet, or one of
    // another type, counts as not built, so it can be asked after every frame from the show on.
    bool built() {
        auto view = std::dynamic_pointer_cast<SaleTypeThematicComponentViewer>(manager.takeComponent(THEMATIC));
        return view && view->controls().size() == 3;
    }
    // Frames until the products stand; false when they never do.
    bool showUntilBuilt(Painter& painter) {
        // The show only starts the work. The loop then steps the scheduler and looks for the
        // products after each step, up to 120 frames, which is two seconds of scheduler time. The
        // steps do not wait for the clock, so the measured time is the work done and not the
        // length of those frames.
        manager.show(THEMATIC, Value::object());
        for (int i = 0; i < 120; ++i) {
            scheduler.advanceTime(1.0 / 60);
            if (built()) {
                // Drawn once, when the products stand. The frames before are stepped but not
                // drawn, so the figure has a single draw in it.
                painter.drawFrame(*stage);
                return true;
            }
        }
        return false;
    }

    // The using-declaration makes modelKey public. Within this class the name hides the Writer at
    // the top, in the constructor above as well, because member function bodies see the whole
    // class. PuzzleStage borrows this one by its full name.
    struct Writer : ModelAccessLevel {
        using ModelAccessLevel::modelKey;
    };
    // This member and bank below hide members of the same names in StoreStage. The base's own bank
    // window goes on using the base's bank, while the code of this struct means the ones declared
    // here.
    ClassRegistry classes;
    RewardPrototypeCollection rewards;
    BalancePrototype balance;
    ThematicSales sales;
    PricedBank bank;
    // A user left as it is made, with no purchase added, unlike the one of PuzzleStage.
    UserData user;
};

void BM_ThematicSaleShowToBuiltFrame(benchmark::State& state) {
    const bool first = state.range(0) == 0;
    // Exactly one of kept and fresh holds a stage: kept lives through the loop for later showings,
    // and fresh is made anew in every pass for first ones.
    std::unique_ptr<ThematicStage> kept = first ? nullptr : std::make_unique<ThematicStage>();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ThematicStage> fresh = first ? std::make_unique<ThematicStage>() : nullptr;
        ThematicStage& s = first ? *fresh : *kept;
        // Made in every pass, because a painter belongs to the backend of one stage and a first
        // showing has a new stage each time.
        Painter painter(s.backend);
        state.ResumeTiming();
        const bool shown = s.showUntilBuilt(painter);
        state.PauseTiming();
        if (!shown) state.SkipWithError("the products were not built");
        s.manager.hide(THEMATIC);
        for (int i = 0; i < 30; ++i) s.scheduler.advanceTime(1.0 / 60);
        // Destroys the stage of a first showing off the clock. For later showings the pointer is
        // null and this does nothing.
        fresh.reset();
        state.ResumeTiming();
    }
    state.SetLabel(first ? "first showing" : "later showing");
}
// The argument is named "later", so 0 is the first showing and 1 a later one.
BENCHMARK(BM_ThematicSaleShowToBuiltFrame)->Arg(0)->Arg(1)->ArgName("later")->Iterations(20)->Unit(benchmark::kMillisecond);

// The Valentine puzzle's window over the pack's sale, one piece taken earlier: from the show to the
// first drawn frame with its pieces built, first and later showings as above.
constexpr const char* PUZZLE = "component_sales_type_puzzle_valentin";

// Takes over the fixed answers and the sale's pointer and changes just the type it answers to, so
// that the puzzle's controller finds its sale and a thematic one would not.
struct PuzzleSales : ThematicSales {
    std::shared_ptr<SalePrototype> getSaleProtoByType(const std::string& type) const override {
        return type == SalePrototype::TYPE_PUZZLE ? proto : nullptr;
    }
};

// Built on StoreStage in the same way as ThematicStage, with the puzzle's layout, sale and
// controllers. The steps are written out again here, so a change to how a sale is put together has
// to be made in both.
struct PuzzleStage : StoreStage {
    PuzzleStage() {
        const fs::path pack = WISPENDALE_ASSET_DIR;
        loader.core().addObject(PUZZLE, Value::parseJson(Files::readText(pack / "data" / "layouts" / (std::string(PUZZLE) + ".json"))));
        const Value config = Value::parseJson(Files::readText(pack / "data" / "main_config.json"));
        rewards.readExternal(config["game"]["rewardPrototypesCollection"]);
        balance.readExternal(config["balance"]);
        for (const auto& proto : balance.getSalePrototypes()) {
            if (proto->getIdent() == std::optional<std::string>("puzzle_valentin_1")) sales.proto = proto;
        }
        if (!sales.proto) return;
        // The same join as for the thematic sale: products in the order the sale names them, each
        // with the rewards that the collection knows.
        for (const std::string& ident : sales.proto->getSaleProductPrototypeIdents()) {
            for (const auto& product : balance.getSaleProductPrototype()) {
                if (product->getIdent() != ident) continue;
                for (const std::string& reward : product->getRewardIds()) {
                    if (auto r = rewards.getByIdent(reward)) product->rewardPrototypes(ThematicStage::Writer::modelKey()).push_back(r);
                }
                sales.proto->saleProductPrototype(ThematicStage::Writer::modelKey()).push_back(product);
            }
        }
        // Marks one piece as bought before any window exists, so every showing meets the puzzle
        // partly done. The window is still expected to have three controls.
        user.getPurchasedSaleIdents().push_back("valentin_cash");
        SaleControlClasses::registerIn(classes);
        services.classes = &classes;
        const std::string share = (pack / "share").string() + "/";
        registry.registeredComponents().insert_or_assign(
            PUZZLE, std::make_shared<ComponentRegistryInfo>(
                        PUZZLE,
                        [this, share](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                            SaleTypePuzzleComponentController::Services s;
                            s.sales = [this] { return &sales; };
                            s.user = [this] { return &user; };
                            s.bank = [this] { return &bank; };
                            s.share = share;
                            return std::make_shared<SaleTypePuzzleComponentController>(static_cast<SaleTypePuzzleComponentViewer&>(v), p,
                                                                                        s);
                        },
                        [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                            return std::make_shared<SaleTypePuzzleComponentViewer>(a);
                        },
                        20003, 0, true));
    }
    // Gives the window up to 120 frames to build its pieces and draws once when they are there. If
    // they never are, it returns false and the benchmark reports an error in place of a time.
    bool showUntilBuilt(Painter& painter) {
        manager.show(PUZZLE, Value::object());
        for (int i = 0; i < 120; ++i) {
            scheduler.advanceTime(1.0 / 60);
            // Looked up again after every step, because the viewer may not be there yet in the
            // first frames.
            auto view = std::dynamic_pointer_cast<SaleTypePuzzleComponentViewer>(manager.takeComponent(PUZZLE));
            if (view && view->controls().size() == 3) {
                painter.drawFrame(*stage);
                return true;
            }
        }
        return false;
    }

    // As in ThematicStage, classes and bank hide the base's members of the same names.
    ClassRegistry classes;
    RewardPrototypeCollection rewards;
    BalancePrototype balance;
    PuzzleSales sales;
    PricedBank bank;
    UserData user;
};

void BM_PuzzleSaleShowToBuiltFrame(benchmark::State& state) {
    const bool first = state.range(0) == 0;
    std::unique_ptr<PuzzleStage> kept = first ? nullptr : std::make_unique<PuzzleStage>();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<PuzzleStage> fresh = first ? std::make_unique<PuzzleStage>() : nullptr;
        // Binds to whichever of the two stages exists, so the rest of the pass is the same for
        // first and later showings.
        PuzzleStage& s = first ? *fresh : *kept;
        Painter painter(s.backend);
        state.ResumeTiming();
        const bool shown = s.showUntilBuilt(painter);
        state.PauseTiming();
        if (!shown) state.SkipWithError("the pieces were not built");
        s.manager.hide(PUZZLE);
        // The hide is played out off the clock, so with a kept stage the next pass shows a window
        // that has fully closed.
        for (int i = 0; i < 30; ++i) s.scheduler.advanceTime(1.0 / 60);
        fresh.reset();
        state.ResumeTiming();
    }
    state.SetLabel(first ? "first showing" : "later showing");
}
BENCHMARK(BM_PuzzleSaleShowToBuiltFrame)->Arg(0)->Arg(1)->ArgName("later")->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
