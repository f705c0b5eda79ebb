#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SchedulerId.h"
#include "store/sales/windows/BasePuzzleSaleProductControl.h"

namespace wsp {

class DisplayObjectContainer;
class SaleRewardControl;
class TextField;

// A free piece of a puzzle sale: its cash, the word "free" and, when the product names one, a
// looping animation; an untaken one with an animation wobbles about its centre every 3 seconds
// to draw the eye. Its `_buyButton` reports "pressed" while the piece is not taken.
class SalePuzzleFreeControl : public BasePuzzleSaleProductControl {
public:
    static constexpr const char* CLASS_NAME = "SalePuzzleFreeControl";
    static constexpr double WOBBLE_START = 1, WOBBLE_EVERY = 3;

    explicit SalePuzzleFreeControl(const ControlArgs& args) : BasePuzzleSaleProductControl(args) {}
    ~SalePuzzleFreeControl() override;

    void init(const std::string& discount, const std::string& count, const std::string& price,
              std::shared_ptr<SaleProductPrototype> product, const std::vector<std::shared_ptr<SaleRewardControl>>& rewards,
              bool taken, std::shared_ptr<DisplayObject> piece, std::shared_ptr<DisplayObject> animation = nullptr);
    void resetVisibility(bool taken) override;
    void stopAnimate();
    bool wobblePending() const { return _wobbleID != 0; }

    void dispose() override;
    void bindParts(LayoutBindings& bindings) override;

    const std::shared_ptr<DisplayObjectContainer>& animationContainer() const { return _animationContainer; }
    const std::shared_ptr<TextField>& discountText() const { return _tfSale; }

private:
    void wobble();
    void clear();

    std::shared_ptr<DisplayObjectContainer> _animationContainer;
    SchedulerId _wobbleID = 0;
};

} // namespace wsp
