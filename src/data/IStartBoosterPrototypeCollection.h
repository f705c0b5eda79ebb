#pragma once

#include <memory>
#include <string_view>

#include "core/model/ICollectionData.h"
#include "data/StartBoosterPrototype.h"

namespace wsp {

// The start boosters as the rest of the game sees them. Lookups take the first match.
class IStartBoosterPrototypeCollection : public ICollectionData {
public:
    virtual std::shared_ptr<StartBoosterPrototype> getBoosterByIdent(std::string_view ident) const = 0;
    // The start booster a win of that level grants, or none.
    virtual std::shared_ptr<StartBoosterPrototype> getRewardingOnLevel(std::string_view levelIdent) const = 0;
};

} // namespace wsp
