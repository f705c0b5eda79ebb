/*
 * Builds the gameplay and purchase records from the event's data and the user's current state,
 * then hands each to the preprocessor. Most senders start from getLevelStatData, add the event's
 * own fields and finish with the money fields; the extra event starts from the caller's record
 * instead. Without a preprocessor a finished record is dropped silently, and without a user the
 * money amounts are 0.
 */
#include "services/statistics/MobileStatisticController.h"

#include <algorithm>

#include "core/IStatisticsPreprocessor.h"
#include "data/UserData.h"

namespace wsp {

void MobileStatisticController::addMoney(Value& record) {
    UserData* u = user();
    record.set("ltv", u != nullptr ? u->getStatisticData().getPaymentQuantity() : 0.0);
    record.set("time_of_poor", getTimeOfPoor());
    record.set("cash", u != nullptr ? u->getCash().getValue() : 0.0);
}

// Numbers start at 1 in each group and follow the collection's order, so reordering a collection
// changes what a field means. An empty entry still uses up its number: a null second start booster
// gives start_booster_2 = 0 and sb_2_count = 0. Without a user no booster field is added.
void MobileStatisticController::addBoostersBalance(Value& record) {
    UserData* u = user();
    if (u == nullptr) return;
    int n = 1;
    for (const auto& b : u->getStartBoostersCollection().startUserBoosters()) {
        record.set("start_booster_" + std::to_string(n++), b && b->isSelected() ? 1 : 0);
    }
    n = 1;
    for (const auto& b : u->getBoostersCollection().userBoosters()) {
        record.set("b_" + std::to_string(n++) + "_count", b ? b->getValue() : 0.0);
    }
    n = 1;
    for (const auto& b : u->getStartBoostersCollection().startUserBoosters()) {
        record.set("sb_" + std::to_string(n++) + "_count", b ? b->getValue() : 0.0);
    }
}

void MobileStatisticController::sendLevelEvent(const Value& data) {
    Value record = getLevelStatData();
    UserData* u = user();
    record.set("cash", u != nullptr ? u->getCash().getValue() : 0.0);
    record.set("ltv", u != nullptr ? u->getStatisticData().getPaymentQuantity() : 0.0);
    record.set("time_of_poor", getTimeOfPoor());
    record.set("lives", data["lives"]);
    record.set("action_type", data["action_type"]);
    record.set("action_subtype", data["action_subtype"]);
    // A missing score is sent as 0; the fields above are copied just as the event gives them.
    record.set("score_points", data.contains("score") ? data["score"] : Value(0));
    record.set("score_step", 0);
    addBoostersBalance(record);
    if (IStatisticsPreprocessor* p = preprocessor()) p->level(std::move(record));
}

void MobileStatisticController::sendBoosterUsageEvent(const Value& data) {
    Value record = getLevelStatData();
    record.set("booster_id", data["booster_id"]);
    record.set("booster_type", data["booster_type"]);
    addMoney(record);
    if (IStatisticsPreprocessor* p = preprocessor()) p->boosterusage(std::move(record));
}

void MobileStatisticController::sendVirtualPurchaseEvent(const Value& data) {
    Value record = getLevelStatData();
    // Only the listed names are copied, so a new field in the event's data reaches the record only
    // once it is added here.
    for (const char* field : {"virtualpurchase_type", "virtualpurchase_subtype", "virtualpurchase_count",
                              "virtualpurchase_currency", "virtualpurchase_value", "virtualpurchase_value_starting",
                              "virtualpurchase_value_free"}) {
        record.set(field, data[field]);
    }
    addMoney(record);
    if (IStatisticsPreprocessor* p = preprocessor()) p->virtualpurchase(std::move(record));
}

// Builds the record without sending it, so it can be used or extended apart from
// sendRealPurchaseEvent. Attribution values that are absent become empty texts; without a user
// those fields are not set at all.
Value MobileStatisticController::realPurchaseDataBuilder(const Value& data) {
    Value record = getLevelStatData();
    UserData* u = user();
    if (u != nullptr) {
        const UserAttributionData& a = u->getStatisticData().getAttribution();
        record.set("campaign", a.getCampaign().value_or(""));
        record.set("adgroup", a.getAdgroup().value_or(""));
        record.set("creative", a.getCreative().value_or(""));
        record.set("network", a.getNetwork().value_or(""));
        record.set("adid", a.getAdid().value_or(""));
        record.set("ad_id", a.getAd_id().value_or(""));
    }
    for (const char* field : {"realpurchase_goods_id", "realpurchase_cash", "realpurchase_coin", "currency",
                              "realpurchase_count", "received_cash", "pack_id"}) {
        record.set(field, data[field]);
    }
    record.set("validate_state", 0);
    record.set("ltv", u != nullptr ? u->getStatisticData().getPaymentQuantity() : 0.0);
    // Taken from the event's data, unlike the other events, which ask getTimeOfPoor when the
    // record is built.
    record.set("time_of_poor", data["time_of_poor"]);
    record.set("cash", u != nullptr ? u->getCash().getValue() : 0.0);
    record.set("sale_status", saleStatus());
    return record;
}

void MobileStatisticController::sendRealPurchaseEvent(const Value& data) {
    if (IStatisticsPreprocessor* p = preprocessor()) p->realpurchase(realPurchaseDataBuilder(data));
}

// The user's state overwrites fields of the same name in the caller's record. Without a user the
// record goes out as it came, and anything but an object is replaced by an empty one.
void MobileStatisticController::sendExtraEvent(Value record) {
    if (!record.isObject()) record = Value::object();
    UserData* u = user();
    if (u != nullptr) {
        const CurrentGameData& game = u->m_currentGame();
        record.set("completed_levels_count", u->getLevelsCollection().completedLevelCount());
        record.set("level_key", game.levelKey().value_or(""));
        record.set("cash", u->getCash().getValue());
        record.set("ltv", u->getStatisticData().getPaymentQuantity());
        record.set("time_of_poor", getTimeOfPoor());
        record.set("sale_status", saleStatus());
        record.set("level_segment", game.levelFileName());
        // Only this event type gets the level's details, which replace the caller's values in
        // those numbered slots.
        if (record["event_type"].asString() == "timeTracker") {
            const std::string ident = game.levelIdent().value_or("");
            const auto level = u->getLevelsCollection().getByIdent(ident);
            record.set("str1", game.levelFileName());
            record.set("str2", ident);
            record.set("str3", game.endGameReason().value_or(""));
            record.set("int15", game.madeMovesCount());
            record.set("int17", game.getAllSpentBoostersAmount());
            record.set("int18", game.plannedMoves());
            // A level that the collection does not find counts as 0 attempts.
            record.set("int19", level ? level->getAttempts() : 0);
            // The cash held when the level began is capped at INT_MAX_VALUE; smaller amounts pass
            // unchanged.
            record.set("int20", std::min<double>(game.userCashValueInMomentStartLevel, INT_MAX_VALUE));
        }
    }
    if (IStatisticsPreprocessor* p = preprocessor()) p->extra(std::move(record));
}

} // namespace wsp
