#pragma once

// What the sale window tests stand on: the running sale of one kind, a bank, a buyer and the
// app events as stand-ins a test sets and answers, windows that only remember how they were
// shown, and one fixture over the map HUD that holds them with the profile and the records.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/IAppEventsController.h"
#include "core/IBankController.h"
#include "core/IPurchaseController.h"
#include "core/PurchaseQueueElement.h"
#include "core/components/MapHudFixture.h"
#include "data/UserData.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankProductData.h"
#include "data/sales/SalePrototype.h"
#include "store/sales/ISaleController.h"

namespace wsp::test {

struct SaleWindowWriter : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The sale controller as a window asks it: one running sale of one kind, its time left and the
// names of its window and map button.
struct SaleWindowSales : ISaleController {
    explicit SaleWindowSales(std::string saleType, std::optional<std::string> windowName = std::nullopt,
                             std::optional<std::string> buttonName = std::nullopt)
        : type(std::move(saleType)), window(std::move(windowName)), button(std::move(buttonName)) {}

    std::shared_ptr<SalePrototype> getSaleProtoByType(const std::string& t) const override { return t == type ? proto : nullptr; }
    bool checkSaleItemForReadyToShowByType(const std::string&) const override { return true; }
    std::optional<std::string> getComponentNameByType(const std::string&) const override { return window; }
    std::optional<std::string> getBtnComponentNameByType(const std::string&) const override { return button; }
    double getSaleTimeByType(const std::string& t) override { return t == type ? left : 0; }
    double getStartSaleTimeByType(const std::string&) const override { return 0; }
    bool checkOtherSaleExistByType(const std::string&) const override { return false; }
    bool checkBlockerSaleExistByType(const std::string&) const override { return false; }
    std::optional<std::string> getCurrentUserSaleIdentByType(const std::string&) const override { return std::nullopt; }
    void resetUserSaleDataByType(const std::string&) override {}

    std::string type;
    std::optional<std::string> window;
    std::optional<std::string> button;
    std::shared_ptr<SalePrototype> proto;
    double left = 7200;
};

// The bank: one product per ident it is asked for while `available`, priced in `currency` at its
// store id's entry in `storePrices`, else at `price` (none without either). A reload of the store's products ends at once, or when the
// test calls `finishLoad` while `holdLoads` is on.
struct SaleWindowBank : BaseController, IBankController {
    SaleWindowBank() : BaseController(nullptr) {}
    void loadExternalProducts(std::function<void()> done) override {
        if (holdLoads) {
            pendingLoad = std::move(done);
        } else if (done) {
            done();
        }
    }
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        asked.push_back(ident);
        return available ? product(ident) : nullptr;
    }
    void updatePrice(IBankProductData& p) override {
        const auto stored = p.bankProto() ? storePrices.find(p.bankProto()->getId()) : storePrices.end();
        if (stored != storePrices.end()) {
            p.setCurrencyAndPrice(modelKey(), currency, stored->second);
        } else if (price) {
            p.setCurrencyAndPrice(modelKey(), currency, *price);
        }
    }
    const std::shared_ptr<BankProductData>& product(const std::string& ident) {
        auto& made = products[ident];
        if (!made) {
            made = std::make_shared<BankProductData>();
            made->bankProto()->setUniqueIdent(modelKey(), ident);
        }
        return made;
    }
    void finishLoad() {
        auto done = std::move(pendingLoad);
        pendingLoad = nullptr;
        if (done) done();
    }

    std::map<std::string, std::shared_ptr<BankProductData>> products;
    std::optional<double> price = 2.99;
    std::map<std::string, double> storePrices;
    std::string currency = "EUR";
    bool available = true;
    bool holdLoads = false;
    std::vector<std::string> asked;
    std::function<void()> pendingLoad;
};

// The buyer: the purchase queue spends `cash` when it covers the price and otherwise keeps the
// request as an open bank would (every request, when no cash is set); the billing flow keeps the
// callback of the last real-money purchase until the test answers it, or says yes at once with
// `answerAtOnce`.
struct SaleWindowBilling : BaseController, IPurchaseController {
    SaleWindowBilling() : BaseController(nullptr) {}
    void checkPending() override {}
    void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> element) override {
        queued.push_back(element);
        if (cash && *cash >= element->price.value) {
            *cash -= element->price.value;
            element->successCallback();
        }
    }
    void purchaseProduct(const std::string& ident, std::function<void(bool)> callback) override {
        bought.push_back(ident);
        pending = std::move(callback);
        if (answerAtOnce) answer(true);
    }
    void answer(bool success) {
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) callback(success);
    }

    std::optional<std::int32_t> cash;
    bool answerAtOnce = false;
    std::vector<std::shared_ptr<PurchaseQueueElement>> queued;
    std::vector<std::string> bought;
    std::function<void(bool)> pending;
};

struct SaleWindowAppEvents : BaseController, IAppEventsController {
    SaleWindowAppEvents() : BaseController(nullptr) {}
    void sendClickBtnOpenBank() override {}
    void sendLevelsAchieved(const std::string&) override {}
    void sendCompletedTutorial() override {}
    void sendClickBuyBtnInRealPurchaseSale() override { ++clicks; }
    int clicks = 0;
};

// A window as far as a sale window sees it (the take-reward window, the no-internet window):
// the parameters of each showing.
struct RememberingWindow : BaseComponentController {
    RememberingWindow(BaseComponentViewer& v, IBaseController* p, std::vector<Value>& shows) : BaseComponentController(v, p), _shows(shows) {}
    void pre_component_show(const Value& params) override {
        BaseComponentController::pre_component_show(params);
        _shows.push_back(params);
    }
    std::vector<Value>& _shows;
};

// The map HUD with one sale window of `saleType` registered by the test, the stand-ins it is
// given, the take-reward window and the records the window sends.
class SaleWindowTest : public ::testing::Test {
public:
    static constexpr const char* TAKE_REWARD = "component_take_reward";

    explicit SaleWindowTest(const std::string& saleType, std::optional<std::string> windowName = std::nullopt,
                            std::optional<std::string> buttonName = std::nullopt)
        : sales(saleType, std::move(windowName), std::move(buttonName)) {
        remember(TAKE_REWARD, rewardShows, 30000);
    }

    // Registers the window `key` made of `Viewer` and the controller `make` returns.
    template <class Viewer, class Make>
    void registerWindow(const std::string& key, Make make, bool blackScreen = false) {
        f.registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(
                     key,
                     [make](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         return make(static_cast<Viewer&>(v), p);
                     },
                     [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(a); },
                     20003, 0, blackScreen));
    }
    // A plain window `key` that remembers each showing in `shows`.
    void remember(const char* key, std::vector<Value>& shows, std::int32_t depth) {
        f.addLayout(key, R"({"layout":{"type":"sprite","name":"root"}})");
        f.registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(
                     key,
                     [&shows](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         return std::make_shared<RememberingWindow>(v, p, shows);
                     },
                     [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<BaseComponentViewer>(a); },
                     depth));
    }
    // The services every sale window asks for, over this fixture's stand-ins.
    template <class Services>
    Services services() {
        Services s;
        s.sales = [this] { return &sales; };
        s.user = [this] { return &user; };
        s.sendExtraEvent = [this](Value record) { records.push_back(std::move(record)); };
        s.saveUser = [this] { ++saves; };
        s.nowMs = [this] { return now; };
        s.share = "share/";
        return s;
    }

    // The last showing of a remembering window; null when it was never shown.
    static Value last(const std::vector<Value>& shows) { return shows.empty() ? Value() : shows.back(); }
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const Value& r : records) out.push_back(r["str2"].asString());
        return out;
    }

    MapHudFixture f;
    SaleWindowSales sales;
    SaleWindowBank bank;
    SaleWindowBilling billing;
    SaleWindowAppEvents appEvents;
    UserData user;
    std::vector<Value> records;
    std::vector<Value> rewardShows;
    int saves = 0;
    double now = 1000;
};

} // namespace wsp::test
