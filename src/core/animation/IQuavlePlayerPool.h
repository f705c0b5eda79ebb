#pragma once

#include <memory>
#include <string>

namespace wsp {

class QuavlePlayer;

// Where a pooled player goes when it leaves the stage: the pool resets it under the name and
// keeps it when it has a list of that name.
class IQuavlePlayerPool {
public:
    virtual ~IQuavlePlayerPool() = default;
    virtual void animationToPOOL(const std::string& key, const std::shared_ptr<QuavlePlayer>& player) = 0;
};

} // namespace wsp
