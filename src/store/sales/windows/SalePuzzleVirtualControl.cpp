#include "store/sales/windows/SalePuzzleVirtualControl.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "store/sales/windows/SaleProductEvent.h"
#include "store/sales/windows/SaleRewardControl.h"

namespace wsp {

SalePuzzleVirtualControl::~SalePuzzleVirtualControl() { stopListening(); }

void SalePuzzleVirtualControl::bindParts(LayoutBindings& bindings) {
    bindings.bind("_tfSale", _tfSale);
    bindings.bind("_priceTF", _priceTF);
    bindings.bind("_tfCount", _tfCount);
    bindings.bind("_rewardsContainer", _rewardsContainer);
    bindings.bind("_productContainer", _productContainer);
    bindings.bind("_imageContainer", _imageContainer);
    bindings.bind("_imageBackgroundContainer", _imageBackgroundContainer);
    bindings.bind("_background", _background);
    bindings.bind("_buyButton", _buyButton);
}

void SalePuzzleVirtualControl::init(const std::string& discount, const std::string& price,
                                    std::shared_ptr<SaleProductPrototype> product,
                                    const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken,
                                    std::shared_ptr<DisplayObject> piece) {
    if (_tfSale) _tfSale->setText(discount);
    if (_priceTF) _priceTF->setText(price);
    _product = std::move(product);
    clear();
    fill(rewards, taken, std::move(piece));
}

void SalePuzzleVirtualControl::fill(const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken,
                                 std::shared_ptr<DisplayObject> piece) {
    if (_imageBackgroundContainer && piece) _imageBackgroundContainer->addChild(std::move(piece));
    if (_rewardsContainer) {
        for (const auto& reward : rewards) {
            if (reward) _rewardsContainer->addChild(reward);
        }
        if (auto* group = dynamic_cast<LayoutGroup*>(_rewardsContainer.get())) group->validate();
    }
    _imageBackgroundContainerBase = _imageBackgroundContainer;
    _productContainerBase = _productContainer;
    resetVisibility(taken);
    if (_buyButton && !taken) {
        _buyListener = _buyButton->addEventListener(Button::TRIGGERED, [this](const Event&) {
            if (_taken) return;
            SaleProductEvent pressed(SaleProductEvent::PRESSED);
            dispatchEvent(pressed);
        });
    }
}

void SalePuzzleVirtualControl::resetVisibility(bool taken) {
    stopListening();
    _taken = taken;
    if (_productContainer) _productContainer->setVisible(!taken);
    if (_imageBackgroundContainer) _imageBackgroundContainer->setVisible(taken);
}

void SalePuzzleVirtualControl::stopListening() {
    if (_buyButton && _buyListener != 0) _buyButton->removeEventListener(Button::TRIGGERED, _buyListener);
    _buyListener = 0;
}

void SalePuzzleVirtualControl::clear() {
    if (_imageBackgroundContainer) _imageBackgroundContainer->removeChildren(true);
    if (_imageContainer) _imageContainer->removeChildren(true);
    // The reward tiles belong to whoever made them.
    if (_rewardsContainer) _rewardsContainer->removeChildren(false);
}

void SalePuzzleVirtualControl::dispose() {
    stopListening();
    clear();
    BasePuzzleSaleProductControl::dispose();
}

Rectangle SalePuzzleVirtualControl::getBounds(const DisplayObject* targetSpace) const {
    if (_background && _background->parent() != nullptr) return _background->getBounds(targetSpace);
    return BasePuzzleSaleProductControl::getBounds(targetSpace);
}

} // namespace wsp
