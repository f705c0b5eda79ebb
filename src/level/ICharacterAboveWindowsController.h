#pragma once

#include <string>

namespace wsp {

// What the out-of-moves window calls on the character standing above windows
// ("component_character_above_window"): a change of its idle animation, through a transition
// played once (none: the next animation at once).
class ICharacterAboveWindowsController {
public:
    virtual ~ICharacterAboveWindowsController() = default;
    virtual void changeIdleAnimation(const std::string& nextAnimation, const std::string& transitionAnimation) = 0;
};

} // namespace wsp
