#pragma once

#include <memory>

#include "core/components/BaseControl.h"

namespace wsp {

class Button;
class DisplayObject;
class DisplayObjectContainer;
class SaleProductPrototype;
class TextField;

// What the puzzle sale's product controls share: the product they were filled with, its piece of
// the picture (shown once the product is taken) and the offer part, the buy button that reports
// "pressed" until then, and the fade of the piece in after a take. The offer and taken looks are
// each control's own.
class BasePuzzleSaleProductControl : public BaseControl {
public:
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double PRODUCT_FADE_DELAY = 0.2;

    explicit BasePuzzleSaleProductControl(const ControlArgs& args) : BaseControl(args) {}
    ~BasePuzzleSaleProductControl() override;

    // Shows the offer or the piece and stops the buy button; the buy button listens again only
    // when the control is filled anew.
    virtual void resetVisibility(bool taken);
    void tweenAlpha();
    const std::shared_ptr<SaleProductPrototype>& saleProductPrototype() const { return _product; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void bindParts(LayoutBindings& bindings) override;

    const std::shared_ptr<DisplayObjectContainer>& productContainer() const { return _productContainer; }
    const std::shared_ptr<DisplayObjectContainer>& pieceContainer() const { return _imageBackgroundContainer; }
    const std::shared_ptr<Button>& buyButton() const { return _buyButton; }

protected:
    // The last step of a fill: remembers what fades, shows the right part and, while the product
    // is not taken, lets the buy button report "pressed".
    void finishFill(bool taken);
    void stopListening();

    std::shared_ptr<SaleProductPrototype> _product;
    std::shared_ptr<DisplayObject> _imageBackgroundContainerBase;
    std::shared_ptr<DisplayObject> _productContainerBase;

    std::shared_ptr<TextField> _tfSale;
    std::shared_ptr<TextField> _priceTF;
    std::shared_ptr<TextField> _tfCount;
    std::shared_ptr<DisplayObjectContainer> _productContainer;
    std::shared_ptr<DisplayObjectContainer> _imageBackgroundContainer;
    std::shared_ptr<DisplayObject> _background;
    std::shared_ptr<Button> _buyButton;
    bool _taken = false;
    ListenerId _buyListener = 0;
};

} // namespace wsp
