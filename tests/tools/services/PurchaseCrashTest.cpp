// A buyer killed at random moments: a child process buys from the sandbox store over and over
// with the real purchase flow and desktop billing, its profile written atomically on every save,
// and is killed with SIGKILL again and again. After a last run that only settles what the store
// holds, the profile's cash and transaction count match the orders the store took, each granted
// once, and the store holds nothing owned and unconsumed.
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
#include <string>
#include <thread>
#include <vector>

#include "ServicesServer.h"
#include "core/BaseController.h"
#include "core/IBankController.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"
#include "data/UserStatisticData.h"
#include "data/bank/BankPackProto.h"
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

constexpr const char* kPack = "wispendale.cash.small";
constexpr double kCash = 500;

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

struct OnePackBank : BaseController, IBankController {
    OnePackBank() : BaseController(nullptr) {
        pack->setId(Writer::key(), kPack);
        pack->setUniqueIdent(Writer::key(), "bank_pack_1");
        pack->setPrice(Writer::key(), 4.99);
        product->setBankProto(Writer::key(), pack);
        product->setCurrencyAndPrice(Writer::key(), "USD", 4.99);
        product->setQuantity(Writer::key(), kCash);
    }
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        return ident == "bank_pack_1" ? product : nullptr;
    }
    void loadExternalProducts(std::function<void()> done) override { done(); }
    std::shared_ptr<BankPackProto> pack = std::make_shared<BankPackProto>();
    std::shared_ptr<BankProductData> product = std::make_shared<BankProductData>();
};

// The profile of the last save, or a new player's (the shipped base state) before the first one.
void readProfile(UserData& user, const std::filesystem::path& saved) {
    const std::filesystem::path file =
        std::filesystem::exists(saved) ? saved : std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data" / "state";
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    user.readExternal(Value::parseJson(text));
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
    UserData user;
    readProfile(user, folder / "profile.json");
    ProfileFile profile(user, folder / "profile.json");
    KeyValueStore config(folder, "WPDConfig");
    MainThreadQueue queue;
    HttpClient http(queue);
    Scheduler scheduler;
    LocalStoreBilling billing(http, env("WSP_CRASH_URL"), nullptr);
    OnePackBank bank;
    PurchaseController::Services s;
    s.user = &user;
    s.userController = &profile;
    s.scheduler = &scheduler;
    AndroidPurchaseController::BillingServices b;
    b.billing = [&]() -> InAppBilling* { return &billing; };
    b.bank = [&] { return &bank; };
    b.packs = [&] { return std::vector<std::shared_ptr<BankPackProto>>{bank.pack}; };
    b.config = [&] { return &config; };
    b.verifier = std::make_shared<ReceiptVerifier>(env("WSP_CRASH_KEY"));
    AndroidPurchaseController purchases(nullptr, s, std::move(b));

    std::function<void()> buy = [&] {
        purchases.purchaseProduct("bank_pack_1", [&](bool) { scheduler.delayCall(0, [&] { buy(); }); });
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

TEST(PurchaseCrash, KilledAtRandomMomentsTheBuyerNeitherLosesNorDoublesAPurchase) {
    testing::TempFolder state;
    const std::filesystem::path buyer = state.path() / "buyer";
    std::filesystem::create_directories(buyer);
    std::string error;
    services::ServicesServer store;
    store.setCatalogue(std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data" / "main_config.json");
    ASSERT_TRUE(store.start(state.path() / "services", 0, &error)) << error;

    const std::filesystem::path started = buyer / "started";
    auto run = [&](const char* mode, int killAfterMs) {
        std::filesystem::remove(started);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("WSP_CRASH_DIR", buyer.c_str(), 1);
            ::setenv("WSP_CRASH_URL", store.storeURL().c_str(), 1);
            ::setenv("WSP_CRASH_KEY", store.store().publicKey().c_str(), 1);
            ::setenv("WSP_CRASH_MODE", mode, 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execl("/proc/self/exe", "purchase-crash-child", "--gtest_also_run_disabled_tests",
                    "--gtest_filter=PurchaseCrashChild.DISABLED_BuysUntilKilled", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (killAfterMs >= 0) {
            int status = 0;
            for (int waited = 0; waited < 30000 && !std::filesystem::exists(started); ++waited) {
                if (::waitpid(child, &status, WNOHANG) == child) return status;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    };

    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> moment(5, 250);
    for (int i = 0; i < 200; ++i) run("buy", moment(random));
    const int last = run("settle", -1);
    ASSERT_TRUE(WIFEXITED(last) && WEXITSTATUS(last) == 0) << "the settling run failed: " << last;

    std::size_t paid = 0;
    for (const auto& order : store.store().orders()) {
        EXPECT_EQ(order.state, "consumed") << order.orderId;
        ++paid;
    }
    ASSERT_GT(paid, 10u) << "the buyer should have bought between the kills";
    UserData fresh;
    readProfile(fresh, buyer / "none.json");
    UserData user;
    readProfile(user, buyer / "profile.json");
    EXPECT_EQ(user.getCash().getValue() - fresh.getCash().getValue(), kCash * static_cast<double>(paid));
    EXPECT_EQ(user.getStatisticData().m_transactionCount(), static_cast<std::int32_t>(paid));
    EXPECT_TRUE(user.getStatisticData().m_grantedOrderIds().empty());
}

} // namespace
} // namespace wsp
