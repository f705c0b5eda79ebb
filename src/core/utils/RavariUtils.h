#pragma once

#include <memory>
#include <string>

namespace wsp {

class Library;
class QuavlePlayer;
class Scheduler;

// The animation player factory of the utilities. Its players are made with
// dontResetWhenRemovedFromStage set, so they never go back to a pool by themselves: their
// holders dispose of them. (The player lives in this layer too, so it is named directly rather
// than looked up at run time.)
class RavariUtils {
public:
    static std::shared_ptr<QuavlePlayer> createQuavleAnimation(const std::string& animationName, Library& library,
                                                               Scheduler& scheduler);
};

} // namespace wsp
