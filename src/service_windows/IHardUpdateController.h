#pragma once

namespace wsp {

// What the map screen and the prize window call on the hard-update prize's logic.
class IHardUpdateController {
public:
    virtual ~IHardUpdateController() = default;
    // Queues the prize's picture with the map's load when a prize is owed.
    virtual void check() = 0;
    // Once the map has opened: shows the prize window, or forgets a prize too early to give.
    virtual void tryToShow() = 0;
    // Frees the prize's picture.
    virtual void disposeResources() = 0;
};

} // namespace wsp
