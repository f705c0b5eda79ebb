#pragma once

#include <string>

namespace wsp {

// What the engine bridge, touch input, the game screen and the buy-booster window call on the booster bar
// ("component_game_boosters"); callers ask the component manager whether the bar is open first.
class IGameBoostersController {
public:
    virtual ~IGameBoostersController() = default;

    // The armed booster's picture goes back to its slot.
    virtual void resetActivatedBoosterPos() = 0;
    // No booster is armed any more.
    virtual void deactivate() = 0;
    // The booster hint card hides (the step after a booster target was accepted).
    virtual void hideBoosterTutorial() = 0;
    // The bar shows the current booster counts.
    virtual void update() = 0;
    // Arms the booster when the player has one, shows its lock hint when locked, else opens the
    // buy-booster window.
    virtual void activateBooster(const std::string& boosterType, bool locked) = 0;
    // The won level's finale: the bar slides down out of the screen (its height + 150 in 0.62 s).
    virtual void tweenOut() {}
};

} // namespace wsp
