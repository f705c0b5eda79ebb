#pragma once

namespace wsp {

// What the take-reward window needs of the lives counter: freezing the number it shows while
// granted lives are still on their way to it.
class ILivesCounterViewer {
public:
    virtual ~ILivesCounterViewer() = default;
    virtual void setBlockUpdateText(bool block) = 0;
};

} // namespace wsp
