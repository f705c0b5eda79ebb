#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseControl.h"

namespace wsp {

class Button;
class DisplayObject;
class DisplayObjectContainer;
class SaleProductPrototype;
class SaleRewardControl;
class TextField;

// One product of a thematic sale: discount, cash count, picture, reward tiles and the buy button
// with the price. A bought product keeps its place, shaded and marked, without the button. A tap
// on the button reports "pressed" on the control while the product is not bought. It measures by
// its `_background`, so the row of products stays even whatever the pictures' sizes.
class SaleThematicControl : public BaseControl {
public:
    static constexpr const char* CLASS_NAME = "SaleThematicControl";
    static constexpr double BUTTON_TEXT_MARGIN = 20;

    explicit SaleThematicControl(const ControlArgs& args) : BaseControl(args) {}
    ~SaleThematicControl() override;

    void init(const std::string& discount, const std::string& cash, const std::string& price,
              std::shared_ptr<SaleProductPrototype> product, std::shared_ptr<DisplayObject> picture,
              const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool bought);
    void resetVisibility(bool bought);
    const std::shared_ptr<SaleProductPrototype>& saleProductPrototype() const { return _product; }

    void dispose() override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void bindParts(LayoutBindings& bindings) override;

    const std::shared_ptr<Button>& buyButton() const { return _buyButton; }
    std::string priceText() const;
    const std::shared_ptr<TextField>& discountText() const { return _tfSale; }
    const std::shared_ptr<TextField>& cashText() const { return _tfCount; }
    const std::shared_ptr<DisplayObject>& shadow() const { return _shadow; }
    const std::shared_ptr<DisplayObject>& boughtMark() const { return _alreadyBuyButton; }
    const std::shared_ptr<DisplayObjectContainer>& rewardsContainer() const { return _rewardsContainer; }

private:
    TextField* buttonText() const;
    void stopListening();
    void clearContainers();

    std::shared_ptr<TextField> _tfSale;
    std::shared_ptr<TextField> _tfCount;
    std::shared_ptr<DisplayObjectContainer> _imageContainer;
    std::shared_ptr<DisplayObjectContainer> _rewardsContainer;
    std::shared_ptr<Button> _buyButton;
    std::shared_ptr<DisplayObject> _alreadyBuyButton;
    std::shared_ptr<DisplayObject> _shadow;
    std::shared_ptr<DisplayObject> _background;
    std::shared_ptr<SaleProductPrototype> _product;
    ListenerId _buyListener = 0;
};

} // namespace wsp
