#pragma once

#include <string>
#include <utility>

#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "core/IStatisticsPreprocessor.h"

namespace wsp {

// PLACEHOLDER for "statistic_controller" until the analytics layer exists: a loading event goes
// to the preprocessor's "loading" record, as the real controller's does; extra records and booster
// use go to its "extra" record as they come, without the common fields.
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

private:
    IStatisticsPreprocessor* _statistics;
};

} // namespace wsp
