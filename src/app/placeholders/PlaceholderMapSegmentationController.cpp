/*
 * Answers event questions straight from the events collection, with no segment applied. Both
 * getters fetch the collection anew through events() and fall back to a neutral result when it or
 * the event is missing.
 */
#include "app/placeholders/PlaceholderMapSegmentationController.h"

#include "core/Logger.h"
#include "core/SystemData.h"
#include "map/MapGameData.h"
#include "map/events/EventsPrototypeCollection.h"

namespace wsp {

PlaceholderMapSegmentationController::PlaceholderMapSegmentationController(IBaseController* parent, EventsSource events)
    : PlaceholderSegmentationController(parent), _events(std::move(events)) {}

// A source given at construction wins, even if it returns null. Otherwise the collection comes
// from the system data, and there is none if that is absent or its game data is not a MapGameData.
const EventsPrototypeCollection* PlaceholderMapSegmentationController::events() {
    if (_events) return _events();
    SystemData* root = systemData();
    const auto* game = root != nullptr ? dynamic_cast<const MapGameData*>(&root->game()) : nullptr;
    return game != nullptr ? &game->events() : nullptr;
}

double PlaceholderMapSegmentationController::getEventCashMultiplier(const std::string& eventIdent) {
    const EventsPrototypeCollection* collection = events();
    const auto event = collection != nullptr ? collection->getEvent(eventIdent) : nullptr;
    if (!event) {
        log(*this, "no event", eventIdent, "for a cash multiplier");
        return 0;
    }
    return event->m_cashMultiplier();
}

std::vector<std::shared_ptr<RewardPrototype>> PlaceholderMapSegmentationController::getEventStageRewards(
    const std::string& eventIdent, std::int32_t stage) {
    const EventsPrototypeCollection* collection = events();
    const auto event = collection != nullptr ? collection->getEvent(eventIdent) : nullptr;
    // Negative stages must be refused before the cast, which would turn -1 into 4294967295.
    if (!event || stage < 0) return {};
    const auto found = event->getStage(static_cast<std::uint32_t>(stage));
    return found ? found->m_rewards() : std::vector<std::shared_ptr<RewardPrototype>>{};
}

} // namespace wsp
