#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/components/BaseControl.h"

namespace wsp {

class Button;
class Image;
class LayoutGroup;
class TextField;

// One pack tile of the buy-booster window: the booster's picture, "×" and the pack size, the
// price, an optional discount sticker and the buy button, which reports the pack's index.
// The window makes every tile of this class whatever the control layout names, so the tile's
// behaviour cannot be lost to a layout edit. A booster number outside 1 to 5 shows no picture.
class BuyBoosterControl : public BaseControl {
public:
    static constexpr const char* BUY_TRIGGERED = "buyTriggered";
    static constexpr const char* CLASS_NAME = "wsp::BuyBoosterControl";

    explicit BuyBoosterControl(const ControlArgs& args) : BaseControl(args) {}
    ~BuyBoosterControl() override;

    void bindParts(LayoutBindings& bindings) override;
    void init(std::int32_t packInd, std::int32_t index, const std::string& count, const std::string& price,
              const std::optional<std::string>& amountOfDiscount);
    void dispose() override;

    std::int32_t packIndex() const { return _packIndex; }
    const std::shared_ptr<TextField>& counterTf() const { return _counterTf; }
    const std::shared_ptr<TextField>& priceTf() const { return _priceTF; }
    const std::shared_ptr<TextField>& discountTf() const { return _discountTf; }
    const std::shared_ptr<DisplayObjectContainer>& stickerLayout() const { return _stickerLayout; }
    const std::shared_ptr<Button>& buyButton() const { return _buyButton; }
    std::shared_ptr<Image> boosterImage(std::int32_t index) const;

private:
    void stopListening();

    std::shared_ptr<Image> _booster[5];
    std::shared_ptr<TextField> _counterTf;
    std::shared_ptr<TextField> _priceTF;
    std::shared_ptr<DisplayObjectContainer> _stickerLayout;
    std::shared_ptr<TextField> _discountTf;
    std::shared_ptr<Button> _buyButton;
    std::int32_t _packIndex = 0;
    ListenerId _buyListener = 0;
};

} // namespace wsp
