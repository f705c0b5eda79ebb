#pragma once

#include <string>
#include <utility>

#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "core/IStatisticsPreprocessor.h"
#include "core/SystemData.h"
#include "data/UserData.h"

namespace wsp {

// PLACEHOLDER for "statistic_controller" until the analytics layer exists: a loading event goes
// to the preprocessor's "loading" record, as the real controller's does; extra records and booster
// use go to its "extra" record as they come, without the common fields; the level start and finish
// records carry the level, the lives and the action, as "level" extra records.
class PlaceholderStatisticController : public BaseController, public IStatisticController {
public:
    PlaceholderStatisticController(IBaseController* parent, IStatisticsPreprocessor* statistics)
        : BaseController(parent), _statistics(statistics) {}

    void sendLoadingEvent(const std::string& name) override {
        if (_statistics != nullptr) _statistics->loading(name);
    }
    void gameControllerInited() override {}
    void sendExtraEvent(Value record) override {
        if (_statistics != nullptr) _statistics->extra(std::move(record));
    }
    void sendBoosterUsageEvent(const Value& data) override {
        if (_statistics == nullptr) return;
        Value record = Value::object({{"event_type", "booster_usage"}});
        if (data.isObject()) {
            record.set("booster_id", data["booster_id"]);
            record.set("booster_type", data["booster_type"]);
        }
        _statistics->extra(std::move(record));
    }

    void sendLevelStartEvent() override {
        const UserData* user = profile();
        if (user == nullptr) return;
        const CurrentGameData& game = user->m_currentGame();
        const std::string ident = game.levelIdent().value_or("");
        const auto record = user->getLevelsCollection().getByIdent(ident);
        const bool restart = record != nullptr && record->getAttempts() > 1;
        sendLevel(*user, "start_level", restart ? "restart" : "start", 0);
    }
    void sendLevelFinishEvent() override {
        const UserData* user = profile();
        if (user == nullptr) return;
        const CurrentGameData& game = user->m_currentGame();
        const std::string reason = game.endGameReason().value_or("");
        if (reason == "win") {
            sendLevel(*user, "end_level", "win", game.cashReward());
        } else if (reason == "refuseBuyMoves") {
            sendLevel(*user, "end_level", "loose", 0);
        } else if (reason == "exit") {
            sendLevel(*user, "end_level", "quit", 0);
        }
    }

private:
    const UserData* profile() {
        SystemData* root = systemData();
        return root != nullptr ? dynamic_cast<const UserData*>(&root->god()) : nullptr;
    }
    void sendLevel(const UserData& user, const char* action, const char* subtype, std::int32_t score) {
        if (_statistics == nullptr) return;
        Value record = Value::object({{"event_type", "level"}, {"str1", action}, {"str2", subtype},
                                      {"str3", user.m_currentGame().levelIdent().value_or("")},
                                      {"int1", user.getLives().getValue()}, {"int2", score}});
        _statistics->extra(std::move(record));
    }

    IStatisticsPreprocessor* _statistics;
};

} // namespace wsp
