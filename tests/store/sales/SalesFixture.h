/*
 * Builds a sale controller around one in-memory profile and lets a test drive it step by step.
 * Sales written as JSON by sale() go through launch() into a balance, which the controller
 * receives together with callbacks that read the fixture's own clocks, draws and figures. A test
 * then moves time, steps frames, announces components or adds purchases, and looks at the outcome
 * through running(), item() and record(). launch() has to come before running(), item() and
 * showComponent's effects can be seen, since they depend on the controller. The user, the rewards
 * and the scheduler outlive each launch, so what one run leaves behind meets the next.
 */
#pragma once

// One profile over several runs of the sales: each launch reads the balance afresh (the items
// write into the shared sale records), makes a controller and steps the first frame. The clocks,
// the draws, the component announcements and the window shows are the fixture's own.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/BalancePrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/UserData.h"
#include "data/UserLevelData.h"
#include "data/UserSaleData.h"
#include "platform/anim/Scheduler.h"
#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"
#include "store/sales/SaleController.h"
#include "store/sales/SaleItemController.h"

namespace wsp::test {

// Deriving from the access level gives reach to modelKey(), which writes to the user's data
// require.
struct SaleWriter : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

constexpr double HOUR = 3600000;
// 2026-12-01, on every clock unless a test moves one.
constexpr double T0 = 1796083200000;

// A sale with the three values every sale needs; `fields` adds or names the rest.
inline std::string sale(const std::string& ident, const std::string& type, const std::string& fields = {},
                        double duration = 24, double cooldown = 72) {
    std::string json = R"({"ident": ")" + ident + R"(", "saleType": ")" + type + R"(", "duration": )" +
                       std::to_string(duration) + R"(, "cooldown_hours": )" + std::to_string(cooldown) +
                       R"(, "amount_of_discount": 50)";
    // The default trigger is added only when the caller names none, so the key does not appear
    // twice in the object.
    if (fields.find("\"triggers\"") == std::string::npos) {
        json += R"(, "triggers": [{"type": "openComponent", "value": "component_map_travel"}])";
    }
    if (!fields.empty()) json += ", " + fields;
    return json + "}";
}

inline const char* kRewards = R"({"rewardPrototypes": [
  {"ident": "start_booster_1_1", "type": "start_booster", "subtype": "1", "value": 1},
  {"ident": "start_booster_2_1", "type": "start_booster", "subtype": "2", "value": 1},
  {"ident": "start_booster_3_1", "type": "start_booster", "subtype": "3", "value": 1},
  {"ident": "booster_1_1", "type": "booster", "subtype": "1", "value": 1},
  {"ident": "cash_500", "type": "cash", "value": 500}]})";

// The weights add up to 1000, so a draw can be read as a ticket number: 0.5 is ticket 500, past
// the first 366 and within the next 325.
inline const char* kWeights = R"([{"rewardProtoId": "start_booster_1_1", "weight": 366},
  {"rewardProtoId": "start_booster_2_1", "weight": 325}, {"rewardProtoId": "start_booster_3_1", "weight": 309}])";

template <class User = UserData, class Item = SaleItemController>
struct SalesFixtureOf {
    SalesFixtureOf() { rewards.readExternal(Value::parseJson(kRewards)); }

    // sales: the elements of "sale_prototypes"; rest: further keys of "balance".
    void launch(const std::vector<std::string>& sales, const std::string& rest = {}) {
        // The old controller goes first, because it holds a raw pointer to the balance that is
        // replaced below.
        controller.reset();
        std::string json = R"({"saleRewardsBoosterWeights": )" + std::string(kWeights) + R"(, "sale_prototypes": [)";
        for (std::size_t i = 0; i < sales.size(); ++i) json += (i ? ", " : "") + sales[i];
        json += "]";
        // The caller gives the further keys without a leading comma.
        if (!rest.empty()) json += ", " + rest;
        balance = std::make_unique<BalancePrototype>();
        balance->readExternal(Value::parseJson(json + "}"));
        SaleController::Services s;
        s.balance = balance.get();
        s.rewards = &rewards;
        s.user = &user;
        s.saveUser = [this] { ++saves; };
        s.scheduler = &scheduler;
        s.loader = loader;
        s.components = &components;
        s.show = [this](const std::string& key) { shown.push_back(key); };
        s.share = "share/";
        // The callbacks read the members when called, so a clock moved by a test counts at once.
        // They hold this, so the fixture must not move while its controller lives.
        s.gameClock = [this] { return gameSource ? gameSource() : game; };
        s.serverReading = [this] { return server; };
        s.random = [this] {
            // Queued draws are used up in order; after them the generator with its fixed seed
            // takes over, so a run repeats.
            if (!draws.empty()) {
                const double r = draws.front();
                draws.pop_front();
                return r;
            }
            return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        };
        s.lifeTimeInDays = [this] { return lifeTime; };
        s.timeOfPoorMs = [this] { return poorMs; };
        s.averageCheck = [this](std::int32_t) { return averageCheck; };
        s.makeItem = [](IBaseController* parent) -> std::unique_ptr<IBaseController> { return std::make_unique<Item>(parent); };
        // Copied at this point: setting debug later has no effect until the next launch.
        s.debugEnabled = debug;
        controller = std::make_unique<SaleController>(nullptr, std::move(s));
        frame();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) scheduler.advanceTime(1.0 / 60);
    }
    // Time passes on both clocks.
    void pass(double hours) {
        game += hours * HOUR;
        server += hours * HOUR;
    }
    void showComponent(const std::string& name = "component_map_travel") {
        components.dispatchEventWith("componentShow", false, Value::object({{"name", name}}));
        frame();
    }
    void completeLevels(int n) {
        for (int i = 0; i < n; ++i) {
            // An empty record per level is enough where the number of levels is what counts.
            auto level = std::make_shared<UserLevelData>();
            user.getLevelsCollection().push(level);
        }
    }
    void purchase() {
        auto& statistics = user.getStatisticData();
        statistics.m_transactionCount(SaleWriter::key(), statistics.m_transactionCount() + 1);
    }
    std::shared_ptr<UserSaleData> record(const std::string& type) const {
        return user.getSaleCollection().getUserSaleDataByType(type);
    }
    std::optional<std::string> running(const std::string& type) const {
        // A running sale without an ident reads as none, too.
        const auto proto = controller->getSaleProtoByType(type);
        return proto ? proto->getIdent() : std::nullopt;
    }
    // Gives null once the controller no longer lists the sale. The item belongs to the controller,
    // so the pointer is good only until the sale is withdrawn or the next launch.
    const SaleItemController* item(const std::string& ident) const {
        for (const auto& i : controller->sales()) {
            if (i->proto()->getIdent() == ident) return i.get();
        }
        return nullptr;
    }

    User user;
    RewardPrototypeCollection rewards;
    std::unique_ptr<BalancePrototype> balance;
    Scheduler scheduler;
    EventDispatcher components;
    IAssetLoader* loader = nullptr;
    std::vector<std::string> shown;
    double game = T0, server = T0;
    // When set, the game's clock in place of `game`.
    std::function<double()> gameSource;
    std::deque<double> draws;
    std::mt19937_64 rng{7};
    double lifeTime = 0, poorMs = 0, averageCheck = 0;
    bool debug = false;
    int saves = 0;
    // Declared last and so destroyed first, while the user, scheduler and dispatcher it points to
    // still exist.
    std::unique_ptr<SaleController> controller;
};

using SalesFixture = SalesFixtureOf<>;

} // namespace wsp::test
