#pragma once

#include <memory>
#include <string_view>

#include "core/model/ICollectionData.h"
#include "data/BoosterPrototype.h"

namespace wsp {

// The in-level boosters as the rest of the game sees them. Lookups take the first match.
class IBoosterPrototypeCollection : public ICollectionData {
public:
    virtual std::shared_ptr<BoosterPrototype> getBoosterByIdent(std::string_view ident) const = 0;
    // The booster a win of that level unlocks, or none.
    virtual std::shared_ptr<BoosterPrototype> getRewardingOnLevel(std::string_view levelIdent) const = 0;
};

} // namespace wsp
