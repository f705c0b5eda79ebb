#pragma once

#include <memory>
#include <vector>

#include "core/IBaseController.h"
#include "level/IGameScene.h"
#include "platform/core/Value.h"

namespace wsp {

class CurrentGameGoalData;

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
};

} // namespace wsp
