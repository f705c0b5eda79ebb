#pragma once

#include <functional>
#include <string_view>

#include "data/server/IAnalyticsSink.h"

namespace wsp {

class IStatisticController;

// The data classes' error events as "error" records of the statistic controller: the event's
// name and its details as the record's texts. The controller is looked up at each error, since
// the classes that report (the saved-state store) are made before it.
class StatisticErrorSink : public IAnalyticsSink {
public:
    explicit StatisticErrorSink(std::function<IStatisticController*()> controller) : _controller(std::move(controller)) {}
    void sendError(std::string_view name, const Value& details) override;

private:
    std::function<IStatisticController*()> _controller;
};

} // namespace wsp
