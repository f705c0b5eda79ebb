#pragma once

#include <string_view>

namespace wsp {

class SubTypedQuantityData;

// Turns reward records into goods in the user profile.
class IRewardController {
public:
    virtual ~IRewardController() = default;
    // Grants without saving (an "unlim" reward saves by itself).
    virtual void takeReward(const SubTypedQuantityData& reward) = 0;
    virtual void takeRewardAndSaveUser(const SubTypedQuantityData& reward) = 0;
    // Grants the first configured reward of that ident, if any, and saves.
    virtual void takeByRewardPrototypeIdent(std::string_view ident) = 0;
};

} // namespace wsp
