#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/placeholders/PlaceholderSegmentationController.h"
#include "map/IMapSegmentationController.h"

namespace wsp {

class EventsPrototypeCollection;

// PLACEHOLDER for the map's "segmentation_controller" until segmentation exists: the player is in
// no events segment, so a safe's multiplier is its event's "cashMultiplier" and a stage's rewards
// are its "rewards". The events file is the map game data's unless a test hands one in.
class PlaceholderMapSegmentationController : public PlaceholderSegmentationController, public IMapSegmentationController {
public:
    using EventsSource = std::function<const EventsPrototypeCollection*()>;

    explicit PlaceholderMapSegmentationController(IBaseController* parent, EventsSource events = {});

    double getEventCashMultiplier(const std::string& eventIdent) override;
    std::vector<std::shared_ptr<RewardPrototype>> getEventStageRewards(const std::string& eventIdent,
                                                                       std::int32_t stage) override;
    std::string_view logName() const { return "PlaceholderMapSegmentationController"; }

private:
    const EventsPrototypeCollection* events();

    EventsSource _events;
};

} // namespace wsp
