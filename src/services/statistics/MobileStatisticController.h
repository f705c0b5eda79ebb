#pragma once

#include <cstdint>
#include <string_view>

#include "services/statistics/StatisticController.h"

namespace wsp {

// The statistic controller in use: every extra record gets the player's state (completed levels,
// level key and file, cash, payments, time poor, sale status), the per-level think-time record
// the level's own figures, and the level, booster and purchase records are built anew from the
// level part and the caller's fields.
class MobileStatisticController : public StatisticController {
public:
    static constexpr std::string_view LOG_NAME = "MobileStatisticController";
    static constexpr double INT_MAX_VALUE = 2147483647;

    using StatisticController::StatisticController;

    void sendLevelEvent(const Value& data) override;
    void sendBoosterUsageEvent(const Value& data) override;
    void sendRealPurchaseEvent(const Value& data) override;
    Value realPurchaseDataBuilder(const Value& data) override;
    void sendVirtualPurchaseEvent(const Value& data) override;
    void sendExtraEvent(Value record) override;
    std::string_view logName() const { return LOG_NAME; }

private:
    void addBoostersBalance(Value& record);
    void addMoney(Value& record);
};

} // namespace wsp
