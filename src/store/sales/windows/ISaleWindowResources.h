#pragma once

namespace wsp {

// A sale window that keeps its sale's pictures loaded between showings: the sale's map button
// asks it to let them go when the sale ends on the button.
class ISaleWindowResources {
public:
    virtual ~ISaleWindowResources() = default;
    virtual void unloadResources() = 0;
};

} // namespace wsp
