#pragma once

namespace wsp {

// What the quests need of the scenario overlay's controller ("component_cinema"): fading it out
// before the chapter reward opens over the map.
class ICinemaComponentController {
public:
    virtual ~ICinemaComponentController() = default;
    virtual void hideWithAnim() = 0;
};

} // namespace wsp
