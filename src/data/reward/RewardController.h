#pragma once

#include <memory>

#include "core/BaseController.h"
#include "data/reward/IRewardController.h"

namespace wsp {

class IUserController;
class RewardPrototypeCollection;
class UserData;

// The one place where a reward becomes money, lives, unlimited time, boosters or start boosters.
// Money, lives and booster amounts are cut to 32-bit integers (out-of-range and non-numeric
// amounts are clamped, so a broken configuration cannot overflow a counter). A booster or start
// booster the profile does not hold, and an unknown type, are skipped; the latter is logged.
class RewardController : public BaseController, public IRewardController {
public:
    static constexpr std::string_view LOG_NAME = "RewardController";

    struct Services {
        std::shared_ptr<UserData> user;
        IUserController* userController = nullptr;
        const RewardPrototypeCollection* rewards = nullptr;
    };

    RewardController(IBaseController* parent, Services services);

    void takeReward(const SubTypedQuantityData& reward) override;
    void takeRewardAndSaveUser(const SubTypedQuantityData& reward) override;
    void takeByRewardPrototypeIdent(std::string_view ident) override;

    std::string_view logName() const { return LOG_NAME; }

private:
    Services _s;
};

} // namespace wsp
