/*
 * Passes an error event on as one sendErrorEvent call, its name given as both message and name;
 * without a controller it is dropped.
 */
#include "services/statistics/StatisticErrorSink.h"

#include "core/IStatisticController.h"

namespace wsp {

void StatisticErrorSink::sendError(std::string_view name, const Value& details) {
    IStatisticController* controller = _controller ? _controller() : nullptr;
    if (controller == nullptr) return;
    controller->sendErrorEvent(std::string(name), details.toJson(), std::string(name));
}

} // namespace wsp
