/*
 * Answers two questions about a timed event, its cash multiplier and the rewards of a stage, in
 * two tiers. The player's segment is asked first; when it has no result or no usable answer, the
 * event's prototype is read from the collection that events() finds. If the event is not found
 * there either, the result is 0 or an empty list.
 */
#include "map/MapSegmentationController.h"

#include "core/Logger.h"
#include "core/SystemData.h"
#include "data/RewardPrototype.h"
#include "map/MapGameData.h"
#include "map/events/EventsPrototypeCollection.h"
#include "services/segmentation/EventStageRewardsResultData.h"
#include "services/segmentation/EventsResultData.h"

namespace wsp {

MapSegmentationController::MapSegmentationController(IBaseController* parent, Services services, EventsSource events)
    : SegmentationController(parent, std::move(services)), _events(std::move(events)) {}

// An injected source wins outright: if it returns null, the game data is not tried. Otherwise the
// result is null when there is no system data or its game is not a MapGameData, so callers check
// the pointer.
const EventsPrototypeCollection* MapSegmentationController::events() {
    if (_events) return _events();
    SystemData* root = systemData();
    const auto* game = root != nullptr ? dynamic_cast<const MapGameData*>(&root->game()) : nullptr;
    return game != nullptr ? &game->events() : nullptr;
}

double MapSegmentationController::getEventCashMultiplier(const std::string& eventIdent) {
    if (const auto* result = chosen<EventsResultData>(&SegmentationData::events)) {
        // A segment that does not list the event answers -1; 0 is an answer of its own.
        const double multiplier = result->getMultiplier(eventIdent);
        // With a prototype multiplier of 2, a segment answer of 0 gives 0, while -1 falls through
        // and gives 2.
        if (multiplier >= 0) return multiplier;
    }
    const EventsPrototypeCollection* collection = events();
    const auto event = collection != nullptr ? collection->getEvent(eventIdent) : nullptr;
    if (!event) {
        log(*this, "no event", eventIdent, "for a cash multiplier");
        return 0;
    }
    return event->m_cashMultiplier();
}

std::vector<std::shared_ptr<RewardPrototype>> MapSegmentationController::getEventStageRewards(
    const std::string& eventIdent, std::int32_t stage) {
    if (const auto* result = chosen<EventStageRewardsResultData>(&SegmentationData::eventStageRewards)) {
        const auto& rewards = result->getNeedRewards(eventIdent, stage);
        // A segment may replace a stage's rewards but never leave the stage without any.
        if (!rewards.empty()) return rewards;
    }
    const EventsPrototypeCollection* collection = events();
    const auto event = collection != nullptr ? collection->getEvent(eventIdent) : nullptr;
    // The sign is tested before the cast below, which would turn stage -1 into 4294967295.
    if (!event || stage < 0) return {};
    const auto found = event->getStage(static_cast<std::uint32_t>(stage));
    return found ? found->m_rewards() : std::vector<std::shared_ptr<RewardPrototype>>{};
}

} // namespace wsp
