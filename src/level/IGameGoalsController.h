#pragma once

namespace wsp {

// What the level scene calls on the goals panel ("component_game_goals").
class IGameGoalsController {
public:
    virtual ~IGameGoalsController() = default;

    // The bonus phase starts: the info button stops its attention animation and takes no touches.
    virtual void stopAnimationAndDisableTouchableInfoButton() = 0;
};

} // namespace wsp
