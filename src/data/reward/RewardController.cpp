/*
 * Applies a reward record to the user profile by its type. takeReward does the granting, the
 * saving variant wraps it, and the lookup by ident goes through the saving variant. The user
 * service must be set, as it is dereferenced unchecked, while the user controller and the reward
 * collection may be null.
 */
#include "data/reward/RewardController.h"

#include <cmath>
#include <limits>

#include "core/Logger.h"
#include "data/RewardPrototypeCollection.h"
#include "data/RewardType.h"
#include "data/UserData.h"
#include "data/user/IUserController.h"

namespace wsp {

namespace {

// Converts an amount to a 32-bit count: 2.9 gives 2, -2.9 gives -2, 3e9 gives 2147483647 and NaN
// gives 0.
std::int32_t wholeAmount(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Clamping comes before the cast because casting an out-of-range double to an integer is
    // undefined behaviour.
    return static_cast<std::int32_t>(std::trunc(value < lo ? lo : (value > hi ? hi : value)));
}

} // namespace

RewardController::RewardController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {}

void RewardController::takeReward(const SubTypedQuantityData& reward) {
    UserData& user = *_s.user;
    const ModelAccessLevel::Key key = modelKey();
    // An unset type becomes an empty string and is handled by the comparisons below like any other
    // value.
    const std::string type = reward.getType().value_or("");
    const std::string subtype = reward.getSubtype().value_or("");
    const double amount = reward.getValue();
    if (type == RewardType::CASH) {
        user.getCash().increase(key, wholeAmount(amount), true);
    } else if (type == RewardType::COIN) {
        user.getCoin().increase(key, wholeAmount(amount), true);
    } else if (type == RewardType::LIVES) {
        user.getLives().increment(key, wholeAmount(amount));
    } else if (type == RewardType::UNLIM) {
        // The amount goes on uncut as a double; without a user controller this reward is dropped
        // silently.
        if (_s.userController != nullptr) _s.userController->addUnlimLifeTimer(amount);
    } else if (type == RewardType::BOOSTER) {
        if (auto booster = user.getBoostersCollection().getUseBoosterBySubtype(subtype)) {
            booster->increase(key, wholeAmount(amount), true);
        }
    } else if (type == RewardType::START_BOOSTER) {
        if (auto booster = user.getStartBoostersCollection().getBoosterByIdent(subtype)) {
            booster->increase(key, amount);
        }
    } else {
        log(LOG_NAME, "WARNING: reward type not recognised:", type);
    }
}

void RewardController::takeRewardAndSaveUser(const SubTypedQuantityData& reward) {
    takeReward(reward);
    // Saves even when takeReward skipped the reward.
    if (_s.userController != nullptr) _s.userController->saveUser();
}

void RewardController::takeByRewardPrototypeIdent(std::string_view ident) {
    if (_s.rewards == nullptr) return;
    for (const auto& prototype : _s.rewards->rewardPrototypes()) {
        if (prototype && prototype->getIdent() == ident) {
            takeRewardAndSaveUser(*prototype);
            // Stops at the first match, so a duplicate ident is not granted twice.
            return;
        }
    }
}

} // namespace wsp
