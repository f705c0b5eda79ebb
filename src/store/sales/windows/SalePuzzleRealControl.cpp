#include "store/sales/windows/SalePuzzleRealControl.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"
#include "store/sales/windows/SaleRewardControl.h"

namespace wsp {

void SalePuzzleRealControl::bindParts(LayoutBindings& bindings) {
    BasePuzzleSaleProductControl::bindParts(bindings);
    bindings.bind("_rewardsContainer", _rewardsContainer);
    bindings.bind("_imageContainer", _imageContainer);
}

void SalePuzzleRealControl::init(const std::string& discount, const std::string& count, const std::string& price,
                                 std::shared_ptr<SaleProductPrototype> product,
                                 const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken,
                                 std::shared_ptr<DisplayObject> picture, std::shared_ptr<DisplayObject> piece) {
    if (_tfSale) _tfSale->setText(discount);
    if (_tfCount) _tfCount->setText(count);
    if (_priceTF) _priceTF->setText(price);
    _product = std::move(product);
    clear();
    if (_imageContainer && picture) _imageContainer->addChild(std::move(picture));
    fill(rewards, taken, std::move(piece));
}

void SalePuzzleRealControl::fill(const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken,
                                 std::shared_ptr<DisplayObject> piece) {
    if (_imageBackgroundContainer && piece) _imageBackgroundContainer->addChild(std::move(piece));
    if (_rewardsContainer) {
        for (const auto& reward : rewards) {
            if (reward) _rewardsContainer->addChild(reward);
        }
        if (auto* group = dynamic_cast<LayoutGroup*>(_rewardsContainer.get())) group->validate();
    }
    finishFill(taken);
}

void SalePuzzleRealControl::clear() {
    if (_imageBackgroundContainer) _imageBackgroundContainer->removeChildren(true);
    if (_imageContainer) _imageContainer->removeChildren(true);
    // The reward tiles belong to whoever made them.
    if (_rewardsContainer) _rewardsContainer->removeChildren(false);
}

void SalePuzzleRealControl::dispose() {
    stopListening();
    clear();
    BasePuzzleSaleProductControl::dispose();
}

} // namespace wsp
