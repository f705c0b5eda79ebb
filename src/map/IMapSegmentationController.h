#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IBaseController.h"

namespace wsp {

class RewardPrototype;

// What the timed events ask of the map's segmentation: the cash multiplier of a safe event and
// the rewards of an event's stage, each the player's segment's value when it gives one, else the
// events file's own.
class IMapSegmentationController : public virtual IBaseController {
public:
    virtual double getEventCashMultiplier(const std::string& eventIdent) = 0;
    // Empty for an unknown event or a stage index out of range.
    virtual std::vector<std::shared_ptr<RewardPrototype>> getEventStageRewards(const std::string& eventIdent,
                                                                               std::int32_t stage) = 0;
};

} // namespace wsp
