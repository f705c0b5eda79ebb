#pragma once

#include <string>

#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "core/IStatisticsPreprocessor.h"

namespace wsp {

// PLACEHOLDER for "statistic_controller" until the analytics layer exists: a loading event goes
// to the preprocessor's "loading" record, as the real controller's does; nothing else is sent.
class PlaceholderStatisticController : public BaseController, public IStatisticController {
public:
    PlaceholderStatisticController(IBaseController* parent, IStatisticsPreprocessor* statistics)
        : BaseController(parent), _statistics(statistics) {}

    void sendLoadingEvent(const std::string& name) override {
        if (_statistics != nullptr) _statistics->loading(name);
    }
    void gameControllerInited() override {}

private:
    IStatisticsPreprocessor* _statistics;
};

} // namespace wsp
