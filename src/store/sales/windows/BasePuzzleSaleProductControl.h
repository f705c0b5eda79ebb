#pragma once

#include <memory>

#include "core/components/BaseControl.h"

namespace wsp {

class DisplayObject;
class SaleProductPrototype;

// What the puzzle sale's product controls share: the product they were filled with, its piece of
// the picture (shown once the product is taken) and the offer part, and the fade of the piece in
// after a take. The offer and taken looks are each control's own.
class BasePuzzleSaleProductControl : public BaseControl {
public:
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double PRODUCT_FADE_DELAY = 0.2;

    explicit BasePuzzleSaleProductControl(const ControlArgs& args) : BaseControl(args) {}

    virtual void resetVisibility(bool taken) { (void)taken; }
    void tweenAlpha();
    const std::shared_ptr<SaleProductPrototype>& saleProductPrototype() const { return _product; }

protected:
    std::shared_ptr<SaleProductPrototype> _product;
    std::shared_ptr<DisplayObject> _imageBackgroundContainerBase;
    std::shared_ptr<DisplayObject> _productContainerBase;
};

} // namespace wsp
