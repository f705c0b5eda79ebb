#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/ICollectionData.h"
#include "data/LevelPrototype.h"

namespace wsp {

// The levels as the rest of the game sees them, whichever collection is registered.
class ILevelPrototypeCollection : public ICollectionData {
public:
    // The first level of that ident, or none.
    virtual std::shared_ptr<LevelPrototype> byIdent(std::string_view ident) const = 0;
    // The ident of the level after that one, or none.
    virtual std::optional<std::string> getNextIdent(std::string_view ident) const = 0;
};

} // namespace wsp
