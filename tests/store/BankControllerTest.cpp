// The bank data, its products and the bank controllers over a scripted billing service.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/IBankProductData.h"
#include "core/ISegmentationController.h"
#include "core/IStatisticController.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/PlainModel.h"
#include "core/registry/ModelRegistry.h"
#include "data/BalancePrototype.h"
#include "data/BoosterPrototypeCollection.h"
#include "data/GameData.h"
#include "data/LevelPrototypeCollection.h"
#include "data/RewardPrototypeCollection.h"
#include "data/StartBoosterPrototypeCollection.h"
#include "data/UserData.h"
#include "data/bank/BankData.h"
#include "data/bank/BankProductDataEvent.h"
#include "platform/anim/Scheduler.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/store/ScriptedBilling.h"
#include "store/MobileBankController.h"

namespace wsp::test {
namespace {

using Status = std::uint32_t;

// The product setters used below take a key as their first argument; deriving from
// ModelAccessLevel gives the test a way to pass on the one modelKey() returns.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The player's bank segment: the first pack list of the root's own bank data.
struct Segments : BaseController, ISegmentationController {
    // Keeps a reference and no copy, so the bank data must outlive this controller.
    explicit Segments(BankData& bank) : BaseController(nullptr), bank(bank) {}
    void init() override {}
    std::string getLevelPostfix(const std::string&) override { return ""; }
    std::shared_ptr<const SubTypedQuantityData> getWheelOfFortunePrice() override { return nullptr; }
    bool getVideoADEnabled() override { return false; }
    std::shared_ptr<const TurnsPurchasePrices> getTurnsPurchasePrices() override { return nullptr; }
    std::vector<std::shared_ptr<BoosterPackPrototype>> getBoostersPurchasePrice(const std::string&) override { return {}; }
    std::shared_ptr<const BoosterPackPrototype> getStartBoostersPurchasePrice(const std::string&) override { return nullptr; }
    // Reads the collection at each call, so packs loaded after construction are seen. With no pack
    // lists the answer is an empty vector, which keeps lists[0] from being read out of range.
    std::vector<std::shared_ptr<BankPackProto>> getBankPack() override {
        const auto& lists = bank.bankPrototypeCollection().packs();
        return lists.empty() ? std::vector<std::shared_ptr<BankPackProto>>{} : lists[0]->protos();
    }
    BankData& bank;
};

// Keeps loading event names and extra records in two separate lists, each in the order of arrival,
// so a test can compare whole sequences and not just counts.
struct Stats : BaseController, IStatisticController {
    Stats() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string& name) override { loading.push_back(name); }
    void gameControllerInited() override {}
    void sendExtraEvent(Value record) override { records.push_back(std::move(record)); }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<std::string> loading;
    std::vector<Value> records;
};

class System : public BaseController, public ISystemController {
public:
    System(SystemData& root, Stats& stats, Segments& segments)
        : BaseController(this), _root(root), _stats(stats), _segments(segments) {}
    ISystemController* systemController() override { return this; }
    SystemData* systemData() override { return &_root; }
    IStatisticController* statisticController() override { return &_stats; }
    ISegmentationController* segmentationController() override { return &_segments; }

private:
    SystemData& _root;
    Stats& _stats;
    Segments& _segments;
};

// A root model with two store products and one pack list, a temporary "WPDConfig", and a mobile
// bank over a scripted store.
struct BankWorld {
    // Runs after all members exist, so segments already holds its reference to the bank data. The
    // read therefore has to fill that same object and not put another in its place.
    BankWorld() {
        root.readExternal(Value::parseJson(R"({"bankData": {
          "storesIDs": ["store_small", "store_big"],
          "bankPrototypeCollection": {"packs": [{"id": "default", "protos": [
            {"id": "store_small", "uniqueIdent": "bank_small", "price": 4.99, "rewardProtoIdents": ["cash_500"]},
            {"id": "store_big", "uniqueIdent": "bank_big", "price": 55}]}]}}})"));
    }
    // The order matters: the bank goes first because its config service hands out the pointer held
    // here, then the store is closed, and the folder is removed last so that nothing the store
    // does while closing can land in it afterwards.
    ~BankWorld() {
        bank.reset();
        config.reset();
        std::filesystem::remove_all(folder);
    }
    // The cast to a reference throws std::bad_cast if the root holds another type. The initializer
    // of segments calls this too, so it may use nothing but members declared before segments.
    BankData& data() { return dynamic_cast<BankData&>(root.bankData()); }
    // Builds the controller at the first call and returns the same one afterwards, so its status,
    // cached products and billing set-up carry over from one load to the next within a world.
    MobileBankController& mobile() {
        if (!bank) {
            MobileBankController::Services s;
            s.scheduler = &scheduler;
            // Evaluated whenever the controller asks, so a test can still change hasBilling after
            // the world is built. A missing billing service is shown as a null pointer.
            s.billing = [this]() -> InAppBilling* { return hasBilling ? &billing : nullptr; };
            s.config = [this] { return config.get(); };
            bank = std::make_unique<MobileBankController>(&system, std::move(s));
        }
        return *bank;
    }
    // A successful answer in the fixed order small, big; the remembered-list test relies on that
    // order when it indexes records. The default amounts equal those of the two pack prototypes.
    InAppBilling::ProductsAnswer prices(double small = 4.99, double big = 55) {
        InAppBilling::ProductsAnswer a;
        a.ok = true;
        a.products = {{"store_small", "EUR", small, ""}, {"store_big", "EUR", big, ""}};
        return a;
    }
    // Starts a load that counts its completions.
    void load(int& calls) {
        // The completion holds the counter by reference, so the counter has to live until the load
        // has ended or can no longer report.
        mobile().loadExternalProducts([&calls] { ++calls; });
    }

    // Declaration order is load-bearing from here on: root takes the address of models, segments
    // calls data() on root, and system refers to root, stats and segments. Members are built top
    // to bottom and destroyed in reverse, so moving one above what it uses would touch an object
    // that does not exist yet.
    ModelRegistry models{[](ModelRegistry& r) {
        r.setModel<UserData>("user_data");
        r.setModel<SplitData>("split_data");
        r.setModel<BalancePrototype>("proto_balance");
        r.setModel<BankData>("bank_data");
        r.setModel<LevelPrototypeCollection>("proto_level_collection");
        r.setModel<RewardPrototypeCollection>("proto_reward_collection");
        r.setModel<BoosterPrototypeCollection>("proto_booster_collection");
        r.setModel<StartBoosterPrototypeCollection>("start_proto_booster_collection");
        // GameData is constructed with the registry as an argument, so it is registered through a
        // factory and not by type. The factory keeps r by reference and must not be called after
        // the registry is gone.
        r.setModel("game_data", [&r]() -> std::shared_ptr<IBaseData> { return std::make_shared<GameData>(r); });
        test::fillRootModels(r);
    }};
    SystemData root{&models};
    Stats stats;
    Segments segments{data()};
    System system{root, stats, segments};
    Scheduler scheduler;
    ScriptedBilling billing;
    bool hasBilling = true;
    // The object's own address is part of the name, so two worlds alive in one test, such as w and
    // next, get different folders and cannot see each other's stored values.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("wsp-bank-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    // Needs folder to be initialized first. It is held by pointer so that the destructor can close
    // the store before deleting the folder.
    std::unique_ptr<KeyValueStore> config = std::make_unique<KeyValueStore>(folder, "WPDConfig");
    std::unique_ptr<MobileBankController> bank;
};

// Flattens each record to one line for comparison, for example str2 "initialization" and str3
// "InAppBilling not supported" become "initialization / InAppBilling not supported". A third part
// appears when the record has a str4.
std::vector<std::string> bankRecords(const Stats& stats) {
    std::vector<std::string> out;
    for (const Value& r : stats.records) {
        out.push_back(r["str2"].asString() + " / " + r["str3"].asString() + (r.contains("str4") ? " / " + r["str4"].asString() : ""));
    }
    return out;
}

TEST(BankData, PricesKeepTheFirstAndProductsBookCents) {
    BankWorld w;
    w.data().addBankPrice(std::make_shared<BankPrice>("store_small", "EUR", 4.49));
    // Same product with another currency: the lookup must go on returning the EUR entry, so a
    // later price never displaces an earlier one.
    w.data().addBankPrice(std::make_shared<BankPrice>("store_small", "USD", 4.99));
    ASSERT_TRUE(w.data().getBankPriceByIdent("store_small"));
    EXPECT_EQ(w.data().getBankPriceByIdent("store_small")->currency(), "EUR");
    EXPECT_FALSE(w.data().getBankPriceByIdent("store_unknown"));

    BankProductData product;
    EXPECT_FALSE(product.statisticQuantity()) << "a pack without a price books nothing";
    EXPECT_FALSE(product.price());
    EXPECT_FALSE(product.currency());
    // Quantities are booked as whole cents: 4.99 becomes 499, and 55 becomes 5500. The second
    // value stays set and is what the conversion further down starts from.
    product.setStatisticQuantity(Writer::key(), 4.99);
    EXPECT_EQ(product.statisticQuantity(), 499);
    product.setStatisticQuantity(Writer::key(), 55);
    EXPECT_EQ(product.statisticQuantity(), 5500);

    int announced = 0;
    product.addEventListener(BankProductDataEvent::CURRENCY_AND_PRICE_CHANGE, [&announced](const Event&) { ++announced; });
    product.setCurrencyAndPrice(Writer::key(), "EUR", 49.5);
    EXPECT_EQ(product.price(), 49.5);
    EXPECT_EQ(product.currency(), "EUR");
    // With a rate given, the price comes from the booked quantity and not from the 10 passed in:
    // 5500 cents are 55, and 55 / 1.1 is 50. setStatisticQuantity therefore has to come first.
    // Rounding to two decimals is what lets the exact comparison hold.
    product.setCurrencyAndPrice(Writer::key(), "GBP", 10, 1.1);
    EXPECT_EQ(product.price(), 50) << "55 dollars at 1.1, two decimals";
    // One event for each setCurrencyAndPrice call, with or without a rate; setStatisticQuantity
    // ran before the listener was added.
    EXPECT_EQ(announced, 2);
}

TEST(BankController, LookupsByStatusSegmentAndCache) {
    BankWorld w;
    BankController plain(&w.system);
    EXPECT_EQ(plain.getStatus(), BankController::STATUS_EMPTY);
    EXPECT_FALSE(plain.getProductByUniqueIdent("bank_small")) << "no prices, no product";
    // The base controller has no store to wait for, so its status changes within the call, and a
    // null completion is accepted.
    plain.loadExternalProducts(nullptr);
    EXPECT_EQ(plain.getStatus(), BankController::STATUS_STORE);

    auto small = plain.getProductByUniqueIdent("bank_small");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->bankProto()->getId(), "store_small");
    EXPECT_FALSE(small->price()) << "no store price yet";
    // Compares the pointers, so callers can hold on to a product and see later price updates in
    // it.
    EXPECT_EQ(plain.getProductByUniqueIdent("bank_small"), small) << "made once and kept";

    // Once the status is no longer empty, an unknown ident yields a product instead of null, with
    // a prototype that carries the ident asked for. Callers cannot use a null check to detect an
    // unknown pack.
    auto stranger = plain.getProductByUniqueIdent("bank_nowhere");
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->bankProto()->getUniqueIdent(), "bank_nowhere");
    EXPECT_EQ(stranger->bankProto()->getId(), "");

    w.data().addBankPrice(std::make_shared<BankPrice>("store_small", "EUR", 4.49));
    // The product was cached before the price arrived, so updatePrice has to bring the price into
    // it. For the unknown pack below no price matches, and the same call leaves it unpriced.
    plain.updatePrice(*small);
    EXPECT_EQ(small->price(), 4.49);
    EXPECT_EQ(small->currency(), "EUR");
    plain.updatePrice(*stranger);
    EXPECT_FALSE(stranger->price());
}

// Each way a load can go: the status after it, the bank records, and when the completion ran.
TEST(MobileBankController, StatusRecordsAndCompletionByMoment) {
    struct Case {
        const char* name;
        // The switches stand in the order in which a load meets them, and the first false one ends
        // it. acceptSetup says whether the set-up request is taken at all, setupOk how it is
        // answered later.
        bool billing, supported, acceptSetup, setupOk, acceptProducts;
        int productsAnswer; // 0 none asked, 1 prices, 2 failure answer
        Status status;
        std::vector<std::string> records;
        bool laterOnly; // the completion waits 0.1 s
    };
    // The first three cases fail inside the load call itself, so their completion is put off and
    // never runs before the caller has control back. The others end while a billing answer is
    // being delivered, and there the completion runs at once.
    const std::vector<Case> cases = {
        {"no billing", false, true, true, true, true, 0, BankController::STATUS_EMPTY,
         {"initialization / InAppBilling not supported"}, true},
        {"unsupported", true, false, true, true, true, 0, BankController::STATUS_EMPTY,
         {"initialization / InAppBilling not supported"}, true},
        {"set-up refused", true, true, false, true, true, 0, BankController::STATUS_EMPTY,
         {"initialization / fail canMakePayments = true"}, true},
        {"set-up failed", true, true, true, false, true, 0, BankController::STATUS_EMPTY,
         {"initialization / fail 2 canMakePayments = true"}, false},
        {"details refused", true, true, true, true, false, 0, BankController::STATUS_EMPTY,
         {"loading / fail canMakePayments = true"}, false},
        {"details loaded", true, true, true, true, true, 1, BankController::STATUS_STORE, {}, false},
        {"details failed", true, true, true, true, true, 2, BankController::STATUS_EMPTY,
         {"loading / loading fail:  7 / Item unavailable", "loading / fail products / {small}{big}"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BankWorld w;
        // The switches must be set before the load starts, because billing is looked up and asked
        // for its set-up during that call.
        w.hasBilling = c.billing;
        w.billing.supported = c.supported;
        w.billing.acceptSetup = c.acceptSetup;
        w.billing.acceptProducts = c.acceptProducts;
        int calls = 0;
        w.load(calls);
        // Where set-up was never accepted there is no pending request, so nothing is answered.
        // While one is pending the status already reads STATUS_STORE, so that value alone does not
        // prove that prices have arrived.
        if (c.billing && c.supported && c.acceptSetup) {
            EXPECT_EQ(w.mobile().getStatus(), BankController::STATUS_STORE) << "waiting for the set-up";
            w.billing.answerSetup(c.setupOk);
        }
        // answerSetup has by now led the controller to request the products, and the true result
        // confirms that a request was there to answer.
        if (c.productsAnswer == 1) {
            EXPECT_TRUE(w.billing.answerProducts(w.prices()));
        } else if (c.productsAnswer == 2) {
            InAppBilling::ProductsAnswer failure;
            failure.errorCode = "7";
            failure.message = "Item unavailable";
            // The last field of each product turns up joined in the second failure record, as
            // "{small}{big}"; the error code and message go into the first.
            failure.products = {{"store_small", "", 0, "{small}"}, {"store_big", "", 0, "{big}"}};
            EXPECT_TRUE(w.billing.answerProducts(failure));
        }
        EXPECT_EQ(w.mobile().getStatus(), c.status);
        EXPECT_EQ(bankRecords(w.stats), c.records);
        EXPECT_EQ(calls, c.laterOnly ? 0 : 1);
        // Two steps bracket the 0.1 s delay: after 0.05 a delayed completion has not run, and
        // after 0.05 + 0.06 = 0.11 it has. The long step after that would expose a time-out left
        // armed.
        w.scheduler.advanceTime(0.05);
        EXPECT_EQ(calls, c.laterOnly ? 0 : 1);
        w.scheduler.advanceTime(0.06);
        EXPECT_EQ(calls, 1) << "exactly once";
        w.scheduler.advanceTime(MobileBankController::LOAD_TIMEOUT + 1);
        EXPECT_EQ(calls, 1) << "the time-out of a finished load calls nobody";
        if (c.productsAnswer == 1) {
            EXPECT_EQ(w.billing.keys, std::vector<std::string>{""});
            EXPECT_EQ(w.stats.loading, (std::vector<std::string>{"bank_loading_start", "bank_loading_finish"}));
            // Asked for after the answer, so the product gets its price on creation, without a
            // call to updatePrice.
            auto small = w.mobile().getProductByUniqueIdent("bank_small");
            ASSERT_TRUE(small);
            EXPECT_EQ(small->price(), 4.99);
            EXPECT_EQ(small->currency(), "EUR");
        }
    }
}

// Two answers in one run keep the first prices; the remembered list holds every answer and stands
// in for the store at the next start, until the store answers.
TEST(MobileBankController, FirstPricesKeptAndRememberedPricesStandIn) {
    BankWorld w;
    int calls = 0;
    w.load(calls);
    w.billing.answerSetup(true);
    w.billing.answerProducts(w.prices(4.49, 49));
    // Billing is already set up, so this load goes straight to the product request, and the next
    // answer needs no answerSetup before it.
    w.load(calls);
    EXPECT_EQ(w.billing.keys.size(), 1u) << "billing is set up once a run";
    w.billing.answerProducts(w.prices(9, 99));
    EXPECT_EQ(calls, 2);
    // Two answers of two products each make four entries. Lookup takes the first match, so the big
    // pack costs 49 and not 99.
    EXPECT_EQ(w.data().bankPrices().size(), 4u);
    EXPECT_EQ(w.mobile().getProductByUniqueIdent("bank_big")->price(), 49);
    // A reference to the value inside w's store, so w has to stay alive while the next world is
    // being filled from it.
    const Value& remembered = w.config->get(MobileBankController::REMEMBER_KEY);
    ASSERT_EQ(remembered.asArray().size(), 4u);
    EXPECT_EQ(remembered[0]["productID"].asString(), "store_small");
    // The list runs small 4.49, big 49, small 9, big 99, so index 2 is the small pack from the
    // second answer.
    EXPECT_EQ(remembered[2]["price"].asNumber(), 9);

    // The next start: a fresh bank over the same "WPDConfig".
    BankWorld next;
    // The new world has its own folder, so the list is carried over by hand, and it must be there
    // before the load that reads it.
    next.config->set(MobileBankController::REMEMBER_KEY, remembered);
    int nextCalls = 0;
    next.load(nextCalls);
    next.billing.answerSetup(true);
    // Set-up has succeeded but the products are still outstanding; in that gap the remembered
    // prices serve, and the status tells them apart from the store's own.
    EXPECT_EQ(next.mobile().getStatus(), BankController::STATUS_SAVED);
    auto big = next.mobile().getProductByUniqueIdent("bank_big");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->price(), 49) << "the first remembered record";
    EXPECT_EQ(nextCalls, 0) << "still waiting for the store";
    next.billing.answerProducts(next.prices(5, 60));
    EXPECT_EQ(big->price(), 49) << "a product keeps its price until updatePrice";
    // Finding 60 and not 49 shows that the remembered prices were dropped when the store answered;
    // had they stayed in front, the first match would still win.
    next.mobile().updatePrice(*big);
    EXPECT_EQ(big->price(), 60) << "the store's answer replaces the stand-in";
}

TEST(MobileBankController, RememberedListOfTheWrongFormIsIgnored) {
    // Three kinds of bad value: not a list at all, a list whose entries are a bare number, lack a
    // price or hold the price as text, and a single well-formed record that is not inside a list.
    for (const char* stored : {R"("junk")", R"([1, {"productID": "store_small"}, {"productID": "store_big", "price": "9"}])",
                               R"({"productID": "store_small", "currency": "EUR", "price": 1})"}) {
        SCOPED_TRACE(stored);
        BankWorld w;
        w.config->set(MobileBankController::REMEMBER_KEY, Value::parseJson(stored));
        int calls = 0;
        w.load(calls);
        w.billing.answerSetup(true);
        // With usable records the status here would be STATUS_SAVED. Rejecting every entry leaves
        // no prices and an empty status, and the store's answer below still completes the load
        // normally.
        EXPECT_EQ(w.mobile().getStatus(), BankController::STATUS_EMPTY);
        EXPECT_TRUE(w.data().bankPrices().empty());
        w.billing.answerProducts(w.prices());
        EXPECT_EQ(w.mobile().getStatus(), BankController::STATUS_STORE);
    }
}

// A second caller during a load is answered with the first, each once; a store that never answers
// ends the load after the time-out, and its late answer changes nothing.
TEST(MobileBankController, EveryCallerOnceAndUnansweredLoadsTimeOut) {
    BankWorld w;
    int first = 0, second = 0;
    w.load(first);
    w.billing.answerSetup(true);
    // Joins after the set-up, while the product request is outstanding, so it must be added to the
    // waiting callers without sending a second request.
    w.load(second);
    EXPECT_EQ(w.billing.productRequests.size(), 1u) << "one request for both callers";
    w.billing.answerProducts(w.prices());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    BankWorld silent;
    int calls = 0;
    silent.load(calls);
    // Stops 0.5 s short of the time-out, and the next step of 1 s ends 0.5 s past it, which pins
    // the moment from both sides.
    silent.scheduler.advanceTime(MobileBankController::LOAD_TIMEOUT - 0.5);
    EXPECT_EQ(calls, 0);
    silent.scheduler.advanceTime(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(silent.mobile().getStatus(), BankController::STATUS_EMPTY) << "the set-up never finished";
    EXPECT_EQ(silent.stats.loading.back(), "bank_loading_fail");
    // The timed-out load no longer listens, so even a successful set-up must not start a product
    // request or run the completion again.
    silent.billing.answerSetup(true);
    EXPECT_TRUE(silent.billing.productRequests.empty()) << "a late set-up answer is ignored";
    EXPECT_EQ(calls, 1);
    // The earlier set-up never counted as finished, so this load starts with a new one, unlike a
    // second load after a successful set-up. The final count of 2 is one call for the time-out and
    // one for this load.
    silent.load(calls);
    EXPECT_EQ(silent.billing.keys.size(), 2u) << "the next load sets billing up again";
    silent.billing.answerSetup(true);
    silent.billing.answerProducts(silent.prices());
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace wsp::test
