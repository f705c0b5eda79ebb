#pragma once

namespace wsp {

// What the end of a won level needs of the cash counter's viewer ("component_main_cash"): keeping
// the old value on show until the reward's flight releases it.
class IMoneyComponentViewer {
public:
    virtual ~IMoneyComponentViewer() = default;
    virtual void setBlockUpdateText(bool blocked) = 0;
};

} // namespace wsp
