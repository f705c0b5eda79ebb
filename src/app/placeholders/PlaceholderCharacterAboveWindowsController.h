#pragma once

#include <memory>
#include <string>

#include "core/components/BaseComponentController.h"
#include "platform/geom/Point.h"
#include "level/ICharacterAboveWindowsController.h"

namespace wsp {

class QuavlePlayer;

// PLACEHOLDER for "component_character_above_window" until the service windows exist: the
// character clip named by the showing slides in at the lower left and plays its animation looped,
// and changeIdleAnimation plays the transition once, then the next animation looped. It does not
// step aside for the bank yet. The clip comes from the window animation library; a clip the
// library does not hold shows nothing (logged).
class PlaceholderCharacterAboveWindowsController : public BaseComponentController, public ICharacterAboveWindowsController {
public:
    static constexpr double SLIDE_DISTANCE = 400;
    static constexpr double SLIDE_TIME = 0.618;

    using BaseComponentController::BaseComponentController;

    void post_component_show() override;
    void component_hide() override;
    void changeIdleAnimation(const std::string& nextAnimation, const std::string& transitionAnimation) override;

    const std::shared_ptr<QuavlePlayer>& clip() const { return _clip; }
    std::string_view logName() const { return "PlaceholderCharacterAboveWindowsController"; }

private:
    void play(const std::string& animation, bool loop);
    // Where the clip's lower-left corner meets the stage's.
    Point restingPlace() const;

    std::shared_ptr<QuavlePlayer> _clip;
    ListenerId _resizeListener = 0;
};

} // namespace wsp
