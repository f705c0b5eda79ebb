#pragma once

namespace wsp {

// An extra controller a component's record attaches to it; the component manager calls it after
// the component is shown and before it is hidden, so it can start and stop companion components.
class IComponentLogicBrancher {
public:
    virtual ~IComponentLogicBrancher() = default;
    virtual void componentShow() = 0;
    virtual void componentHide() = 0;
};

} // namespace wsp
