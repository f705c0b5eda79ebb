/*
 * Turns changes of cash, coins, boosters and screens into statistics records, and builds level,
 * purchase and error records for callers. Listeners added in the constructor and in
 * gameControllerInited() feed balanceChanged() and componentChanged(), whose records go through
 * sendExtraEvent() to the preprocessor. Cash changes also drive a persisted timer that tells how
 * long the player has been short of cash. The state report takes another path: it is assembled as
 * a form and handed to the postReport hook. Services and user data may be absent, so the methods
 * check for them and then send nothing or return neutral values.
 */
#include "services/statistics/StatisticController.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/ISystemController.h"
#include "core/IStatisticsPreprocessor.h"
#include "core/Logger.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/events/UserDataEvent.h"
#include "data/BalancePrototype.h"
#include "data/UserData.h"
#include "data/server/IServerController.h"

namespace wsp {

StatisticController::StatisticController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {
    // The poverty threshold is read once here; a balance of another type leaves the member's
    // initial value in place.
    if (SystemData* root = systemData()) {
        if (const auto* balance = dynamic_cast<const BalancePrototype*>(&root->balance())) _poorCashValue = balance->getPoorCashValue();
    }
    if (UserData* u = user()) {
        // The two flags steer balanceChanged(): the first marks cash, which alone moves the poor
        // timer, the second marks money, whose record leaves str3 empty. No keepAlive is passed
        // here, so these targets must outlive the subscriptions.
        listenTo(u->getCash(), nullptr, UserDataEvent::MONEY_CHANGE, [this](const Value& d) { balanceChanged(d, true, true); });
        listenTo(u->getCoin(), nullptr, UserDataEvent::MONEY_CHANGE, [this](const Value& d) { balanceChanged(d, false, true); });
    }
    if (_s.componentManager != nullptr) {
        listenTo(*_s.componentManager, nullptr, ComponentManagerEvent::COMPONENT_SHOW,
                 [this](const Value& d) { componentChanged(d, true); });
        listenTo(*_s.componentManager, nullptr, ComponentManagerEvent::COMPONENT_HIDE,
                 [this](const Value& d) { componentChanged(d, false); });
    }
}

StatisticController::~StatisticController() { destruct(); }

// Clearing the list makes a second run harmless, which matters because the destructor calls this
// again after an explicit destruct(). The handlers capture this, so they must be off their targets
// before the object goes.
void StatisticController::destruct() {
    for (Subscription& s : _listeners) s.target->removeEventListener(s.type, s.id);
    _listeners.clear();
    BaseController::destruct();
}

// Registers the handler and remembers target, type and id, the three things needed to remove it
// later. The target is held as a raw pointer; keepAlive optionally shares ownership so that it
// stays valid until destruct().
void StatisticController::listenTo(EventDispatcher& target, std::shared_ptr<void> keepAlive, const char* type,
                                   std::function<void(const Value&)> fn) {
    const ListenerId id = target.addEventListener(type, [fn = std::move(fn)](const Event& e) { fn(e.data()); });
    _listeners.push_back({std::move(keepAlive), &target, type, id});
}

// Looked up afresh on each call instead of cached; null when there is no system data or its user
// object is of another type.
UserData* StatisticController::user() {
    SystemData* root = systemData();
    return root != nullptr ? dynamic_cast<UserData*>(&root->god()) : nullptr;
}

// Server time wins over the local clock whenever a server controller is present. With neither
// source the result is 0.
double StatisticController::now() {
    ISystemController* system = systemController();
    if (system != nullptr) {
        if (const auto* server = dynamic_cast<const IServerController*>(system->serverController())) return server->serverTime();
    }
    return _s.clock ? _s.clock() : 0.0;
}

bool StatisticController::gameOpen() const {
    return _s.componentManager != nullptr && _s.componentManager->isOpened("component_game");
}

void StatisticController::saveUser() {
    if (_s.saveUser) _s.saveUser();
}

// Starts the timer at the first drop below the threshold and leaves a running one alone, so the
// period counts from its beginning. With a threshold of 100, cash of 80 at time 5000 stores 5000,
// and a further fall to 60 at 5100 still keeps 5000. Zero and negative values both count as not
// running.
void StatisticController::checkLastTimeOfPoor() {
    UserData* u = user();
    if (u == nullptr) return;
    if (u->getCash().getValue() < _poorCashValue) {
        if (u->getLastPoorTimer() <= 0) {
            u->setLastPoorTimer(modelKey(), now());
            saveUser();
        }
    } else {
        // Cash equal to the threshold is already enough to end the poor period.
        u->setLastPoorTimer(modelKey(), 0);
        saveUser();
    }
}

// Uses the same now() that set the timer, so both ends of the difference should come from the same
// time source. A result of 0 also stands for a timer that is not running.
double StatisticController::getTimeOfPoor() {
    UserData* u = user();
    if (u == nullptr || u->getLastPoorTimer() <= 0) return 0;
    return now() - u->getLastPoorTimer();
}

// Averages the newest purchases, taken from the end of the list, or all of them when there are
// fewer than asked for. For purchases 10, 20, 30 a count of 2 gives 25 and a count of 5 gives 20.
double StatisticController::getAverageCheckByLastTransactionCount(std::int32_t count) {
    UserData* u = user();
    // A count of 0 would lead to a division by zero, and a negative one would turn into a huge
    // size_t and take in the whole list.
    if (u == nullptr || count <= 0) return 0;
    const std::vector<double>& purchases = u->getStatisticData().m_purchases();
    if (purchases.empty()) return 0;
    const std::size_t n = std::min(purchases.size(), static_cast<std::size_t>(count));
    const double sum = std::accumulate(purchases.end() - static_cast<std::ptrdiff_t>(n), purchases.end(), 0.0);
    return sum / static_cast<double>(n);
}

void StatisticController::gameControllerInited() {
    // Without this guard a second call would subscribe to the boosters again, and one change would
    // send two records.
    if (_gameControllerInited) return;
    _gameControllerInited = true;
    UserData* u = user();
    if (u == nullptr) return;
    for (const auto& booster : u->getBoostersCollection().userBoosters()) {
        if (booster) {
            // The booster is passed as its own keepAlive, so the pointer used for unsubscribing
            // stays valid even if the collection drops it.
            listenTo(*booster, booster, UserDataEvent::BOOSTER_CHANGE, [this](const Value& d) { balanceChanged(d, false, false); });
        }
    }
    for (const auto& booster : u->getStartBoostersCollection().startUserBoosters()) {
        if (booster) {
            listenTo(*booster, booster, UserDataEvent::START_BOOSTER_CHANGE,
                     [this](const Value& d) { balanceChanged(d, false, false); });
        }
    }
    // Only a stored value of exactly -1 triggers the check here; 0 or a running timer is left as
    // it is.
    if (u->getLastPoorTimer() == -1) checkLastTimeOfPoor();
}

// Builds one record per change: int1 is the new count, int2 the size of the change, int3 its
// direction. Going from 500 to 350 gives 350, 150 and 1; a gain has 0 in int3, while an unchanged
// count has 1 there with int2 at 0.
void StatisticController::balanceChanged(const Value& data, bool cash, bool money) {
    // Runs before the record is built, so the timer is already up to date when the record goes
    // out.
    if (cash) checkLastTimeOfPoor();
    const double count = data["count"].asNumber(), oldCount = data["oldCount"].asNumber();
    Value record = Value::object({{"event_type", "balance"},
                                  {"str1", data["type"].asString()},
                                  {"str2", gameOpen() && user() != nullptr ? user()->m_currentGame().levelIdent().value_or("") : ""},
                                  {"str3", money ? std::string() : data["subtype"].asString()},
                                  {"int1", count},
                                  {"int2", std::fabs(count - oldCount)},
                                  {"int3", count > oldCount ? 0 : 1}});
    sendExtraEvent(std::move(record));
}

void StatisticController::componentChanged(const Value& data, bool shown) {
    const std::string name = data["name"].asString();
    // Screens outside the fixed list are dropped here, which keeps ordinary windows from flooding
    // the statistics.
    if (std::find(std::begin(COMPONENT_FOR_STATISTIC), std::end(COMPONENT_FOR_STATISTIC), name) == std::end(COMPONENT_FOR_STATISTIC)) {
        return;
    }
    UserData* u = user();
    // The level is taken whenever the user data has an open level, unlike in balanceChanged(),
    // which asks whether the game screen is open.
    const std::string level = u != nullptr && u->m_hasOpenLevel() ? u->m_currentGame().levelIdent().value_or("") : "";
    sendExtraEvent(Value::object({{"event_type", "component"}, {"str1", name}, {"str2", shown ? "show" : "hide"}, {"str3", level}}));
}

// Works on its own copy and returns it. The stable sort keeps goals with equal idents in their
// incoming order, so the numbered fields come out the same for the same input.
std::vector<StatisticController::Goal> StatisticController::sortedGoals(std::vector<Goal> goals) {
    // A strict weak order: empty idents form one class after every named one.
    std::stable_sort(goals.begin(), goals.end(), [](const Goal& a, const Goal& b) {
        const std::string& x = std::get<0>(a);
        const std::string& y = std::get<0>(b);
        // Plain string comparison would put empty idents first; this turns them to the end, so
        // "b", "", "a" becomes "a", "b", "".
        if (x.empty() || y.empty()) return !x.empty() && y.empty();
        return x < y;
    });
    return goals;
}

// Describes the current level as one flat record, or an empty object without user data. Ident and
// segment are blanked while the game screen is closed, but moves, level key, attempts and goals
// are still taken from the current game.
Value StatisticController::getLevelStatData() {
    Value record = Value::object();
    UserData* u = user();
    if (u == nullptr) return record;
    const CurrentGameData& game = u->m_currentGame();
    const bool open = gameOpen();
    const std::string ident = game.levelIdent().value_or("");
    record.set("level_ident", open ? ident : "");
    record.set("level_segment", open ? game.levelFileName() : "");
    record.set("completed_levels_count", u->getLevelsCollection().completedLevelCount());
    record.set("planned_moves", game.plannedMoves());
    record.set("spent_moves", game.madeMovesCount());
    record.set("level_key", game.levelKey().value_or(""));
    record.set("map_event_ident", u->statistics_map_event_ident);
    record.set("ruler_event_ident", u->statistics_ruler_event_ident);
    record.set("safe_event_ident", u->statistics_safe_event_ident);
    record.set("map_event_counter", u->statistics_map_e_counter);
    record.set("ruler_event_counter", u->statistics_ruler_e_counter);
    record.set("safe_event_counter", u->statistics_safe_e_counter);
    const auto level = u->getLevelsCollection().getByIdent(ident);
    record.set("attempts", level ? level->getAttempts() : 0);
    std::vector<Goal> goals;
    for (const auto& g : game.goals()) {
        // Null goals are skipped, so the numbering below has no gaps.
        if (g) goals.emplace_back(g->ident().value_or(""), g->need, g->dialled);
    }
    goals = sortedGoals(std::move(goals));
    // At least four goal slots are written, so the fields up to number 4 are present whatever the
    // level. Two goals fill slots 1 and 2 and leave 3 and 4 with an empty name and zeros; six
    // goals produce six slots.
    const std::size_t n = std::max<std::size_t>(4, goals.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string N = std::to_string(i + 1);
        const bool has = i < goals.size();
        record.set("plan_target_name_" + N, has ? std::get<0>(goals[i]) : "");
        record.set("plan_target_" + N, has ? std::get<1>(goals[i]) : 0);
        record.set("fact_target_" + N, has ? std::get<2>(goals[i]) : 0);
    }
    return record;
}

// Returns the running sale product's statistic quantity. The 0 is shared by several cases: no
// sale, no bank, an unknown product or a product without a quantity.
std::int32_t StatisticController::saleStatus() {
    const std::optional<std::string> ident = runningRealSaleIdent();
    if (!ident) return 0;
    ISystemController* system = systemController();
    IBankController* bank = system != nullptr ? system->bankController() : nullptr;
    const auto product = bank != nullptr ? bank->getProductByUniqueIdent(*ident) : nullptr;
    return product ? static_cast<std::int32_t>(product->statisticQuantity().value_or(0)) : 0;
}

void StatisticController::sendErrorEvent(const std::string& message, const std::string& data, const std::string& name,
                                         std::int32_t errorID) {
    sendExtraEvent(Value::object({{"event_type", "error"}, {"str15", message}, {"str14", data}, {"str13", name}, {"int20", errorID}}));
}

void StatisticController::sendLoadingEvent(const std::string& mode) {
    if (_s.preprocessor != nullptr) _s.preprocessor->loading(mode);
}

void StatisticController::sendLevelEvent(const Value& data) {
    if (_s.preprocessor != nullptr) _s.preprocessor->level(data);
}

void StatisticController::sendBoosterUsageEvent(const Value& data) {
    if (_s.preprocessor != nullptr) _s.preprocessor->boosterusage(data);
}

void StatisticController::sendRealPurchaseEvent(const Value& data) {
    if (_s.preprocessor != nullptr) _s.preprocessor->realpurchase(data);
}

Value StatisticController::realPurchaseDataBuilder(const Value&) { return Value::object(); }

void StatisticController::sendVirtualPurchaseEvent(const Value& data) {
    if (_s.preprocessor != nullptr) _s.preprocessor->virtualpurchase(data);
}

// Common exit for balance, component and error records; without a preprocessor the record is
// silently dropped.
void StatisticController::sendExtraEvent(Value record) {
    if (_s.preprocessor != nullptr) _s.preprocessor->extra(std::move(record));
}

void StatisticController::sendLevel(const char* actionType, const char* actionSubtype, std::optional<std::int32_t> score) {
    UserData* u = user();
    if (u == nullptr) return;
    Value record = Value::object({{"lives", u->getLives().getValue()}, {"action_type", actionType}, {"action_subtype", actionSubtype}});
    // The key is left out when there is no score, so a missing score can be told from a score of
    // 0.
    if (score) record.set("score", *score);
    sendLevelEvent(record);
}

void StatisticController::sendLevelStartEvent() {
    UserData* u = user();
    if (u == nullptr) return;
    const auto level = u->getLevelsCollection().getByIdent(u->m_currentGame().levelIdent().value_or(""));
    // The attempt must already be counted when this is called: 1 attempt reports "start", 2 report
    // "restart". A level that is not found also reports "start".
    sendLevel("start_level", level && level->getAttempts() > 1 ? "restart" : "start", std::nullopt);
}

// Maps the end reason to a subtype; only a win carries a score, the cash reward. An unset or
// different reason sends nothing.
void StatisticController::sendLevelFinishEvent() {
    UserData* u = user();
    if (u == nullptr) return;
    const CurrentGameData& game = u->m_currentGame();
    const std::string reason = game.endGameReason().value_or("");
    if (reason == "win") {
        sendLevel("end_level", "win", game.cashReward());
    } else if (reason == "refuseBuyMoves") {
        sendLevel("end_level", "loose", std::nullopt);
    } else if (reason == "exit") {
        sendLevel("end_level", "quit", std::nullopt);
    }
}

// Collects fixed fields, user state and the local store into one form. The two states are embedded
// as JSON text, not as nested objects, and the error id travels in user_email.
Value StatisticController::stateReportForm(const std::string& errorID) {
    const Value fixed = _s.reportFields ? _s.reportFields() : Value::object();
    auto text = [&fixed](const char* key) {
        // A key that is absent or not a string becomes an empty string, so the form keeps its full
        // set of fields.
        return fixed.isObject() && fixed.contains(key) && fixed[key].isString() ? fixed[key].asString() : std::string();
    };
    IStatisticsPreprocessor* statistics = preprocessor();
    Value state = Value::object();
    if (UserData* u = user()) u->writeExternal(state);
    Value store = _s.store ? _s.store() : Value::object();
    if (!store.isObject()) store = Value::object();
    const double clock = _s.deviceClockMs ? _s.deviceClockMs() : 0;
    // Worked through the formula below, a clock of 1000000 and an offset of -180 give a user_time
    // of 1010800.
    const double offset = _s.timezoneOffsetMinutes ? _s.timezoneOffsetMinutes() : 0;
    // The collector reads the offset times 60, not a minute's milliseconds.
    return Value::object({{"project_id", text("project_id")},
                          {"device_id", text("device_id")},
                          {"user_time", Value(std::round(clock - offset * 60))},
                          {"user_id", statistics != nullptr ? statistics->getUID() : std::string()},
                          {"user_locale", statistics != nullptr ? statistics->getUserLocale() : std::string()},
                          {"user_email", errorID},
                          {"user_message", ""},
                          {"version", text("version")},
                          {"soft_update", statistics != nullptr ? statistics->softUpdateVersion() : 0},
                          {"time", 0},
                          {"user_state", state.toJson()},
                          {"so", store.toJson()},
                          {"platform", text("platform")}});
}

void StatisticController::sendUncaughtErrorStateReport(const std::string& errorID) {
    // Checked before the form is built, so the user state is not serialised when there is nowhere
    // to send it.
    if (!_s.postReport) {
        log(LOG_NAME, "no report collector: the state report of error", errorID, "is not sent");
        return;
    }
    _s.postReport(stateReportForm(errorID));
}

} // namespace wsp
