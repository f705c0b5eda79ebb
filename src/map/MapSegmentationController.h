#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "map/IMapSegmentationController.h"
#include "services/segmentation/SegmentationController.h"

namespace wsp {

class EventsPrototypeCollection;

// The map's segmentation controller: the platform one plus the two questions of the timed events,
// each answered by the player's segment where it gives an answer (a multiplier of 0 or more, a
// stage list with at least one reward) and by the event's own prototype otherwise. The events
// are the map game data's unless a test hands a collection in.
class MapSegmentationController : public SegmentationController, public IMapSegmentationController {
public:
    using EventsSource = std::function<const EventsPrototypeCollection*()>;

    MapSegmentationController(IBaseController* parent, Services services, EventsSource events = {});

    double getEventCashMultiplier(const std::string& eventIdent) override;
    std::vector<std::shared_ptr<RewardPrototype>> getEventStageRewards(const std::string& eventIdent,
                                                                       std::int32_t stage) override;
    std::string_view logName() const { return "MapSegmentationController"; }

private:
    const EventsPrototypeCollection* events();

    EventsSource _events;
};

} // namespace wsp
