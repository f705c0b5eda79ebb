#pragma once

#include <functional>
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "level/IStartBoostersController.h"

namespace wsp {

class IStartBoosterPrototypeCollection;
class UserData;

// The logic behind the start boosters chosen before a level: binds the profile's start boosters
// to their prototypes once, at construction (a booster whose prototype is gone stays unbound and
// is logged), turns the chosen ones into the scene's start-booster config, spends them when the
// level opens and resets the choice. It also gives the goal list of a level file for the
// pre-level window, counted from the file alone.
//
// A start booster goes only on the cells a level lists for its special type, so one the level
// has no cells for is not offered there, and one that was spent anyway (the level changed under a
// chosen booster) is given back when the level opens instead of being lost.
class StartBoostersController : public BaseController, public IStartBoostersController {
public:
    static constexpr std::string_view LOG_NAME = "StartBoostersComponentController";

    struct Services {
        UserData* user = nullptr;
        const IStartBoosterPrototypeCollection* prototypes = nullptr;
        // Saves the profile; none saves nothing.
        std::function<void()> saveUser;
    };

    StartBoostersController(IBaseController* parent, Services services);

    IGameScene::StartBoostersConfig getConfig() const override;
    void deactivateAll() override;
    void deselectAll() override;
    std::vector<std::shared_ptr<CurrentGameGoalData>> getGoals(const Value& level) const override;
    void reduceSelectedBoostersAndSave() override;
    bool placesOn(const StartUserBoosterData& booster, const Value& level) const override;
    std::vector<std::string> giveBackUnplaced(const Value& level, IGameScene::StartBoostersConfig& config) override;

    // The special types that have at least one cell in the level's "indexesForStartBooster".
    static std::set<std::uint32_t> placeableTypes(const Value& level);

    std::string_view logName() const { return LOG_NAME; }

private:
    Services _s;
};

} // namespace wsp
