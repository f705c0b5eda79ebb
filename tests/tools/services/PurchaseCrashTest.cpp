// A buyer killed at random moments: a child process buys the real pack's products (bank packs and
// real-money sales, data/main_config.json) from the sandbox store over and over with the real
// purchase flow and desktop billing, its profile written atomically on every save, and is killed
// with SIGKILL again and again. The services run in a child of their own and are killed too, and
// the store sometimes charges late (its "stall" mode), while the buyer is already dead. After a
// last run that only settles what the store holds, the profile holds every reward of every order
// the store took (cash, boosters, start boosters, unlimited lives), each order granted once, and the
// store holds nothing owned and unconsumed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <map>

#include "ServicesServer.h"
#include "core/BaseController.h"
#include "core/IBankController.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"
#include "data/UserStatisticData.h"
#include "data/BalancePrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/bank/BankCollectionProto.h"
#include "data/bank/BankData.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankPrototypeCollection.h"
#include "data/reward/RewardController.h"
#include "data/bank/BankProductData.h"
#include "data/user/IUserController.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/store/LocalStoreBilling.h"
#include "platform/store/ReceiptVerifier.h"
#include "platform/testsupport/Drain.h"
#include "store/AndroidPurchaseController.h"

namespace wsp {
namespace {

struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// What the buyer buys, in turn, and what each store product gives, as the configuration says.
struct Goods {
    double cash = 0;
    std::map<std::string, double> boosters, startBoosters;
    double unlimMs = 0;
};
const std::vector<std::string> kBought = {"bank_pack_1", "bank_pack_2", "bank_pack_3", "bank_pack_4", "bank_pack_5",
                                          "bank_pack_6", "real_offer_1", "autumn_pack_3", "valentin_real"};
const std::map<std::string, Goods> kGoods = {
    {"wispendale.cash.small", {500, {}, {}, 0}},
    {"wispendale.cash.medium", {500, {{"1", 1}}, {}, 0}},
    {"wispendale.cash.large", {5000, {{"2", 2}}, {}, 3600000}},
    {"wispendale.cash.basket", {1200, {{"3", 1}}, {{"1", 1}}, 0}},
    {"wispendale.cash.treasure", {12000, {{"4", 2}}, {{"2", 1}}, 3600000}},
    {"wispendale.cash.hoard", {30000, {{"5", 2}}, {{"3", 1}}, 3600000}},
    {"wispendale.sale.real_offer_1", {1500, {{"1", 1}, {"2", 1}}, {}, 0}},
    {"wispendale.sale.autumn_pack_3", {4500, {{"1", 2}}, {{"2", 1}}, 3600000}},
    {"wispendale.sale.valentin_real", {500, {{"3", 1}}, {}, 0}},
};

Value readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Value::parseJson(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// The profile file of the child: replaced atomically and synced, so a kill leaves the old or the new.
struct ProfileFile : IUserController {
    ProfileFile(UserData& user, std::filesystem::path file) : user(user), file(std::move(file)) {}
    void saveUser() override { write(); }
    void saveUserAndThen(std::function<void()> written) override {
        write();
        if (written) written();
    }
    void write() {
        Value state = Value::object();
        user.writeExternal(state);
        const std::string text = state.toJson();
        const std::string part = file.string() + ".part";
        const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::fsync(fd);
        ::close(fd);
        std::filesystem::rename(part, file);
    }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    std::array<std::int32_t, 2> changeGodMoney(std::string_view type, std::int32_t delta, bool isFree) override {
        auto money = user.getMoneyDataBySubType(Writer::key(), type);
        return money ? money->increase(Writer::key(), delta, isFree) : std::array<std::int32_t, 2>{0, 0};
    }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
    UserData& user;
    std::filesystem::path file;
};

// The real pack's configuration, and its products as the bank and the sale windows name them:
// priced by the store in dollars, with no cash of their own (the grant reads the configuration).
struct RealPack : BaseController, IBankController {
    RealPack() : BaseController(nullptr) {
        const Value config = readJsonFile(std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data" / "main_config.json");
        rewards.readExternal(config["game"]["rewardPrototypesCollection"]);
        balance.readExternal(config["balance"]);
        data.readExternal(config["bankData"]);
        for (const auto& pack : data.bankPrototypeCollection().packs().at(0)->protos()) {
            add(pack);
            segment.push_back(pack);
        }
        for (const auto& sale : balance.getSalePrototypes()) {
            if (sale->getGoodsIdent()) addSale(*sale->getIdent(), *sale->getGoodsIdent(), sale->getStatisticPrice());
        }
        for (const auto& product : balance.getSaleProductPrototype()) {
            if (product->getGoodsIdent()) addSale(*product->getIdent(), *product->getGoodsIdent(), product->getPrice());
        }
    }
    void addSale(const std::string& ident, const std::string& storeId, double price) {
        auto pack = std::make_shared<BankPackProto>();
        pack->setId(Writer::key(), storeId);
        pack->setUniqueIdent(Writer::key(), ident);
        pack->setPrice(Writer::key(), price);
        add(pack);
    }
    void add(const std::shared_ptr<BankPackProto>& pack) {
        auto product = std::make_shared<BankProductData>();
        product->setBankProto(Writer::key(), pack);
        product->setCurrencyAndPrice(Writer::key(), "USD", pack->getPrice().value_or(0));
        products[pack->getUniqueIdent()] = product;
    }
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        auto it = products.find(ident);
        return it != products.end() ? it->second : nullptr;
    }
    void loadExternalProducts(std::function<void()> done) override { done(); }
    RewardPrototypeCollection rewards;
    BalancePrototype balance;
    BankData data;
    std::vector<std::shared_ptr<BankPackProto>> segment;
    std::map<std::string, std::shared_ptr<BankProductData>> products;
};

// The profile of the last save, or a new player's (the shipped base state) before the first one.
void readProfile(UserData& user, const std::filesystem::path& saved) {
    const std::filesystem::path file =
        std::filesystem::exists(saved) ? saved : std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data" / "state";
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    user.readExternal(Value::parseJson(text));
}

Goods holdings(const UserData& user) {
    Goods g;
    g.cash = user.getCash().getValue();
    for (const char* subtype : {"1", "2", "3", "4", "5"}) {
        if (auto b = user.getBoostersCollection().getUseBoosterBySubtype(subtype)) g.boosters[subtype] = b->getValue();
    }
    for (const char* ident : {"1", "2", "3"}) {
        if (auto b = user.getStartBoostersCollection().getBoosterByIdent(ident)) g.startBoosters[ident] = b->getValue();
    }
    g.unlimMs = user.getLives().getSavedUnlimLifeTimer() + user.getLives().unlimLifeTimer().getValue();
    return g;
}

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// The child: started by the test below with its folder, the store and the store's key.
TEST(PurchaseCrashChild, DISABLED_BuysUntilKilled) {
    const std::filesystem::path folder = env("WSP_CRASH_DIR");
    if (folder.empty()) GTEST_SKIP() << "run by PurchaseCrash only";
    const bool settleOnly = std::string(env("WSP_CRASH_MODE")) == "settle";
    auto owner = std::make_shared<UserData>();
    UserData& user = *owner;
    readProfile(user, folder / "profile.json");
    ProfileFile profile(user, folder / "profile.json");
    KeyValueStore config(folder, "WPDConfig");
    MainThreadQueue queue;
    HttpClient http(queue);
    Scheduler scheduler;
    LocalStoreBilling billing(http, env("WSP_CRASH_URL"), nullptr);
    RealPack bank;
    RewardController rewards(nullptr, {owner, &profile, &bank.rewards});
    PurchaseController::Services s;
    s.user = &user;
    s.userController = &profile;
    s.scheduler = &scheduler;
    AndroidPurchaseController::BillingServices b;
    b.billing = [&]() -> InAppBilling* { return &billing; };
    b.bank = [&] { return &bank; };
    b.packs = [&] { return bank.segment; };
    b.config = [&] { return &config; };
    b.catalogue = [&] { return PaidOrderCatalogue::Sources{{}, &bank.data, &bank.balance, &bank.rewards}; };
    b.rewards = [&]() -> IRewardController* { return &rewards; };
    b.verifier = std::make_shared<ReceiptVerifier>(env("WSP_CRASH_KEY"));
    AndroidPurchaseController purchases(nullptr, s, std::move(b));

    // Each run starts its turn elsewhere, so every product is bought between the kills.
    std::size_t turn = static_cast<std::size_t>(std::atoi(env("WSP_CRASH_RUN")));
    std::function<void()> buy = [&] {
        const std::string ident = kBought[turn++ % kBought.size()];
        purchases.purchaseProduct(ident, [&](bool) { scheduler.delayCall(0, [&] { buy(); }); });
    };
    // The parent counts its random moment from here, not from the fork: a sanitized build takes
    // longer than the longest moment just to start.
    std::ofstream(folder / "started").put('1');
    // As at start: what the store holds is granted and consumed. The settling run stops there.
    purchases.checkPending();
    if (!settleOnly) buy();
    testing::drainUntil(
        queue,
        [&] {
            scheduler.advanceTime(0.002);
            return false;
        },
        std::chrono::milliseconds(settleOnly ? 3000 : 60000));
}

// The services program as a child of its own, so it can be killed: it writes its port, then serves
// until killed.
struct ServicesChild {
    explicit ServicesChild(std::filesystem::path state) : state(std::move(state)) {}
    ~ServicesChild() { kill(); }
    bool start() {
        const std::filesystem::path portFile = state / "port";
        std::filesystem::remove(portFile);
        pid = ::fork();
        if (pid == 0) {
            services::ServicesServer server;
            server.setCatalogue(std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data" / "main_config.json");
            std::string error;
            if (!server.start(state, 0, &error)) ::_exit(3);
            std::ofstream(state / "key") << server.store().publicKey();
            std::ofstream(state / "port.part") << server.port();
            std::filesystem::rename(state / "port.part", portFile);
            for (;;) ::pause();
        }
        for (int waited = 0; waited < 30000; ++waited) {
            if (std::filesystem::exists(portFile)) {
                std::ifstream(portFile) >> port;
                std::ifstream(state / "key") >> key;
                return port > 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/store/"; }
    bool mode(const std::string& mode, double seconds = 0) {
        httplib::Client client("127.0.0.1", port);
        const std::string body = "mode=" + mode + (seconds > 0 ? "&seconds=" + std::to_string(seconds) : std::string());
        const auto res = client.Post("/store/mode", body, "application/x-www-form-urlencoded");
        return res && res->status == 200;
    }
    std::filesystem::path state;
    pid_t pid = -1;
    int port = 0;
    std::string key;
};

TEST(PurchaseCrash, KilledAtRandomMomentsNeitherTheBuyerNorTheServicesLoseOrDoubleAReward) {
    testing::TempFolder state;
    const std::filesystem::path buyer = state.path() / "buyer";
    const std::filesystem::path servicesState = state.path() / "services";
    std::filesystem::create_directories(buyer);
    std::filesystem::create_directories(servicesState);
    ServicesChild services(servicesState);
    ASSERT_TRUE(services.start());

    const std::filesystem::path started = buyer / "started";
    int runs = 0;
    // killAfterMs < 0: the run ends by itself. servicesKillMs >= 0: the services are killed that
    // long after the buyer started, and started again once the buyer is dead.
    auto run = [&](const char* mode, int killAfterMs, int servicesKillMs = -1) {
        std::filesystem::remove(started);
        const std::string url = services.url();
        const std::string runNumber = std::to_string(runs++);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("WSP_CRASH_DIR", buyer.c_str(), 1);
            ::setenv("WSP_CRASH_URL", url.c_str(), 1);
            ::setenv("WSP_CRASH_KEY", services.key.c_str(), 1);
            ::setenv("WSP_CRASH_MODE", mode, 1);
            ::setenv("WSP_CRASH_RUN", runNumber.c_str(), 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execl("/proc/self/exe", "purchase-crash-child", "--gtest_also_run_disabled_tests",
                    "--gtest_filter=PurchaseCrashChild.DISABLED_BuysUntilKilled", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        if (killAfterMs >= 0) {
            for (int waited = 0; waited < 30000 && !std::filesystem::exists(started); ++waited) {
                if (::waitpid(child, &status, WNOHANG) == child) return status;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (servicesKillMs >= 0 && servicesKillMs < killAfterMs) {
                std::this_thread::sleep_for(std::chrono::milliseconds(servicesKillMs));
                services.kill();
                std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs - servicesKillMs));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
            }
            ::kill(child, SIGKILL);
        }
        ::waitpid(child, &status, 0);
        if (services.pid <= 0) {
            EXPECT_TRUE(services.start()) << "the services did not start again";
        }
        return status;
    };

    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> moment(5, 250);
    int servicesKills = 0;
    int stalls = 0;
    for (int i = 0; i < 200; ++i) {
        if (i % 10 == 7) {
            // The store charges 150 ms after the purchase, the buyer dies around then.
            ASSERT_TRUE(services.mode("stall", 0.15));
            ++stalls;
            run("buy", moment(random) + 100);
            ASSERT_TRUE(services.mode("normal"));
        } else if (i % 5 == 2) {
            ++servicesKills;
            const int buyerKill = moment(random) + 60;
            run("buy", buyerKill, std::uniform_int_distribution<int>(5, buyerKill - 1)(random));
        } else {
            run("buy", moment(random));
        }
    }
    // A purchase still stalled in the store charges before the settling run looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int last = run("settle", -1);
    ASSERT_TRUE(WIFEXITED(last) && WEXITSTATUS(last) == 0) << "the settling run failed: " << last;
    services.kill();

    services::ServicesServer ledger;
    std::string error;
    ASSERT_TRUE(ledger.start(servicesState, 0, &error)) << error;
    UserData fresh;
    readProfile(fresh, buyer / "none.json");
    UserData user;
    readProfile(user, buyer / "profile.json");
    Goods expected = holdings(fresh);
    std::vector<std::string> paid;
    std::set<std::string> products;
    for (const auto& order : ledger.store().orders()) {
        EXPECT_EQ(order.state, "consumed") << order.orderId;
        const auto goods = kGoods.find(order.productId);
        ASSERT_NE(goods, kGoods.end()) << order.productId;
        expected.cash += goods->second.cash;
        for (const auto& [k, v] : goods->second.boosters) expected.boosters[k] += v;
        for (const auto& [k, v] : goods->second.startBoosters) expected.startBoosters[k] += v;
        expected.unlimMs += goods->second.unlimMs;
        paid.push_back(order.orderId);
        products.insert(order.productId);
    }
    ASSERT_GT(paid.size(), 10u) << "the buyer should have bought between the kills";
    EXPECT_EQ(products.size(), kGoods.size()) << "every product should have been bought";
    const Goods held = holdings(user);
    EXPECT_EQ(held.cash, expected.cash);
    EXPECT_EQ(held.boosters, expected.boosters);
    EXPECT_EQ(held.startBoosters, expected.startBoosters);
    EXPECT_EQ(held.unlimMs, expected.unlimMs);
    EXPECT_EQ(user.getStatisticData().m_transactionCount(), static_cast<std::int32_t>(paid.size()));
    // Every paid order granted once: its id kept exactly once. The profile keeps only the newest
    // ids, and a quick machine buys past that bound between the kills.
    std::vector<std::string> granted = user.getStatisticData().m_grantedOrderIds();
    std::sort(granted.begin(), granted.end());
    std::sort(paid.begin(), paid.end());
    const std::size_t kept = AndroidPurchaseController::GRANTED_ORDERS_KEPT;
    if (paid.size() <= kept) {
        EXPECT_EQ(granted, paid);
    } else {
        EXPECT_EQ(granted.size(), kept);
        EXPECT_EQ(std::adjacent_find(granted.begin(), granted.end()), granted.end()) << "an order id kept twice";
        for (const std::string& id : granted) EXPECT_TRUE(std::binary_search(paid.begin(), paid.end(), id)) << id << " was never paid";
    }
    EXPECT_GT(servicesKills, 0);
    EXPECT_GT(stalls, 0);
}

} // namespace
} // namespace wsp
