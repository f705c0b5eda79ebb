#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/sales/windows/BasePuzzleSaleProductControl.h"

namespace wsp {

class Button;
class DisplayObjectContainer;
class SaleRewardControl;
class TextField;

// A piece of a puzzle sale bought with real money: discount, the pack's cash, the store price on
// its buy button, the product's picture and its reward tiles.
// Once taken it shows only its piece of the picture; its `_buyButton` reports "pressed" until then.
class SalePuzzleRealControl : public BasePuzzleSaleProductControl {
public:
    static constexpr const char* CLASS_NAME = "SalePuzzleRealControl";

    explicit SalePuzzleRealControl(const ControlArgs& args) : BasePuzzleSaleProductControl(args) {}
    ~SalePuzzleRealControl() override;

    void init(const std::string& discount, const std::string& count, const std::string& price,
              std::shared_ptr<SaleProductPrototype> product, const std::vector<std::shared_ptr<SaleRewardControl>>& rewards,
              bool taken, std::shared_ptr<DisplayObject> picture, std::shared_ptr<DisplayObject> piece);
    void resetVisibility(bool taken) override;

    void dispose() override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void bindParts(LayoutBindings& bindings) override;

    const std::shared_ptr<DisplayObjectContainer>& productContainer() const { return _productContainer; }
    const std::shared_ptr<DisplayObjectContainer>& pieceContainer() const { return _imageBackgroundContainer; }
    const std::shared_ptr<DisplayObjectContainer>& rewardsContainer() const { return _rewardsContainer; }
    const std::shared_ptr<Button>& buyButton() const { return _buyButton; }
    const std::shared_ptr<TextField>& priceText() const { return _priceTF; }

private:
    void clear();
    void stopListening();
    void fill(const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken, std::shared_ptr<DisplayObject> piece);

    std::shared_ptr<TextField> _tfSale;
    std::shared_ptr<TextField> _priceTF;
    std::shared_ptr<TextField> _tfCount;
    std::shared_ptr<DisplayObjectContainer> _rewardsContainer;
    std::shared_ptr<DisplayObjectContainer> _productContainer;
    std::shared_ptr<DisplayObjectContainer> _imageContainer;
    std::shared_ptr<DisplayObjectContainer> _imageBackgroundContainer;
    std::shared_ptr<DisplayObject> _background;
    std::shared_ptr<Button> _buyButton;
    bool _taken = false;
    ListenerId _buyListener = 0;
};

} // namespace wsp
