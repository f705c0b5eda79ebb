#pragma once

#include <memory>
#include <vector>

#include "store/sales/windows/BasePuzzleSaleProductControl.h"

namespace wsp {

class DisplayObjectContainer;
class SaleRewardControl;

// What the puzzle sale's bought pieces (for cash and for real money) share over every product
// control: their reward tiles in `_rewardsContainer`, a place for the product's picture in
// `_imageContainer`, and the price on the buy button. A fill clears what the last one put in;
// the reward tiles belong to whoever made them and are only taken out.
class SalePuzzlePaidControl : public BasePuzzleSaleProductControl {
public:
    explicit SalePuzzlePaidControl(const ControlArgs& args) : BasePuzzleSaleProductControl(args) {}

    void dispose() override;
    void bindParts(LayoutBindings& bindings) override;

    const std::shared_ptr<DisplayObjectContainer>& rewardsContainer() const { return _rewardsContainer; }
    const std::shared_ptr<TextField>& priceText() const { return _priceTF; }

protected:
    void clear();
    void fill(const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken, std::shared_ptr<DisplayObject> piece);

    std::shared_ptr<DisplayObjectContainer> _rewardsContainer;
    std::shared_ptr<DisplayObjectContainer> _imageContainer;
};

} // namespace wsp
