#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class ComponentManager;
class IStatisticsPreprocessor;
class UserData;

// The game-side entry of analytics ("statistic_controller"). It watches the user's money (and,
// once the game controller is ready, boosters and start boosters) for "balance" records, the
// get-lives and get-booster windows for "component" records, keeps the moment the player became
// poor (cash below the threshold) and the average check of recent purchases. This base forwards
// the typed records unchanged; the mobile controller completes them with the player's state.
//
// The poor threshold belongs to each controller: 900 until the balance is read, then the balance's
// "poor_cash_value". The uncaught-error state report is posted at once, beside the queue, and
// its answer ignored: a report that could wait for the queue would come too late to help.
class StatisticController : public BaseController, public IStatisticController {
public:
    static constexpr std::string_view LOG_NAME = "StatisticController";
    static constexpr std::int32_t DEFAULT_POOR_CASH_VALUE = 900;
    static constexpr const char* COMPONENT_FOR_STATISTIC[] = {"component_get_lives", "component_get_booster"};

    struct Services {
        IStatisticsPreprocessor* preprocessor = nullptr;
        ComponentManager* componentManager = nullptr;
        // Saves the profile (the game controller's user controller).
        std::function<void()> saveUser;
        // The game's clock in milliseconds when no server controller answers.
        std::function<double()> clock;
        // The ident of the running real-money sale; none without sales.
        std::function<std::optional<std::string>()> runningRealSale;
        // The uncaught-error state report: the run's fixed fields ("project_id", "device_id",
        // "version", "platform", looked up when sent), the device clock in milliseconds and its
        // time-zone offset in minutes west, the whole local store, and the post of the form to the
        // report collector. Without a post nothing is sent.
        std::function<Value()> reportFields;
        std::function<double()> deviceClockMs;
        std::function<double()> timezoneOffsetMinutes;
        std::function<Value()> store;
        std::function<void(const Value& form)> postReport;
    };

    StatisticController(IBaseController* parent, Services services);
    ~StatisticController() override;

    double getTimeOfPoor() override;
    double getAverageCheckByLastTransactionCount(std::int32_t count) override;
    void gameControllerInited() override;
    void sendErrorEvent(const std::string& message, const std::string& data = "", const std::string& name = "",
                        std::int32_t errorID = 0) override;
    void sendLoadingEvent(const std::string& mode) override;
    void sendLevelEvent(const Value& data) override;
    void sendBoosterUsageEvent(const Value& data) override;
    void sendRealPurchaseEvent(const Value& data) override;
    Value realPurchaseDataBuilder(const Value& data) override;
    void sendVirtualPurchaseEvent(const Value& data) override;
    void sendExtraEvent(Value record) override;
    void sendLevelFinishEvent() override;
    void sendLevelStartEvent() override;
    void sendUncaughtErrorStateReport(const std::string& errorID) override;
    void destruct() override;

    std::int32_t poorCashValue() const { return _poorCashValue; }
    std::string_view logName() const { return LOG_NAME; }

    // The goals as (ident, target, reached), by ident; empty idents go last, ties keep their order.
    using Goal = std::tuple<std::string, std::int32_t, std::int32_t>;
    static std::vector<Goal> sortedGoals(std::vector<Goal> goals);
    // The state report's form for the error id, as posted.
    Value stateReportForm(const std::string& errorID);

protected:
    UserData* user();
    IStatisticsPreprocessor* preprocessor() { return _s.preprocessor; }
    double now();
    bool gameOpen() const;
    // The level part of the level, booster, purchase records.
    Value getLevelStatData();
    // The statistic value of the running real-money sale's bank product, 0 when there is none.
    std::int32_t saleStatus();
    // The ident of the running sale of type "real"; none when no such sale runs.
    virtual std::optional<std::string> runningRealSaleIdent() { return _s.runningRealSale ? _s.runningRealSale() : std::nullopt; }
    void checkLastTimeOfPoor();
    void saveUser();

private:
    void listenTo(EventDispatcher& target, std::shared_ptr<void> keepAlive, const char* type,
                  std::function<void(const Value&)> fn);
    void balanceChanged(const Value& data, bool cash, bool money);
    void componentChanged(const Value& data, bool shown);
    void sendLevel(const char* actionType, const char* actionSubtype, std::optional<std::int32_t> score);

    Services _s;
    std::int32_t _poorCashValue = DEFAULT_POOR_CASH_VALUE;
    bool _gameControllerInited = false;
    struct Subscription {
        std::shared_ptr<void> keepAlive; // boosters may be replaced by a load; the listener goes with them
        EventDispatcher* target;
        std::string type;
        ListenerId id;
    };
    std::vector<Subscription> _listeners;
};

} // namespace wsp
