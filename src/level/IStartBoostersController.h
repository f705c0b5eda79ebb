#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/IBaseController.h"
#include "level/IGameScene.h"
#include "platform/core/Value.h"

namespace wsp {

class CurrentGameGoalData;
class StartUserBoosterData;

// The start-boosters logic as the level start and the pre-level window see it.
class IStartBoostersController : public virtual IBaseController {
public:
    // Special chip type -> count, from the chosen, unlocked start boosters; a later entry of the
    // same type wins.
    virtual IGameScene::StartBoostersConfig getConfig() const = 0;
    virtual void deactivateAll() = 0;
    virtual void deselectAll() = 0;
    // The goal list of a level file, for the pre-level window.
    virtual std::vector<std::shared_ptr<CurrentGameGoalData>> getGoals(const Value& level) const = 0;
    // Spends one of every chosen, unlocked start booster, then saves the profile.
    virtual void reduceSelectedBoostersAndSave() = 0;
    // Whether the level file has a start-booster cell for one of the booster's special types; a
    // booster the level cannot place is not offered there.
    virtual bool placesOn(const StartUserBoosterData& booster, const Value& level) const = 0;
    // Gives back one of every chosen start booster that the config holds and the level places
    // nowhere, takes its types out of the config and saves the profile when one came back.
    // Returns the types of the boosters given back.
    virtual std::vector<std::string> giveBackUnplaced(const Value& level, IGameScene::StartBoostersConfig& config) = 0;
};

} // namespace wsp
