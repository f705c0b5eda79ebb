/*
 * Supplies the default cash for an event level: the current stage's amount, whichever level is
 * asked about.
 */
#include "map/IEventsController.h"

#include "map/events/EventData.h"
#include "map/events/EventsStagePrototype.h"

namespace wsp {

std::int32_t IEventsController::calcCashForEventLevel(const EventData& event, const std::string&) const {
    // Negative stages are turned away before the unsigned cast, which would make -1 into
    // 4294967295.
    if (!event.m_proto() || event.m_currentStage() < 0) return 0;
    const auto stage = event.m_proto()->getStage(static_cast<std::uint32_t>(event.m_currentStage()));
    return stage ? stage->m_levelCashReward() : 0;
}

} // namespace wsp
