#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObjectContainer;
class Image;
class SaleControl;
class SalePrototype;
class TextField;

// The real-money sale window's display ("component_sales_type_real"): countdown, discount, cash,
// price and old price, the sale's picture in `_imagePlaceholder` and its reward slots (a
// SaleControl from the layout the sale names) in `_offerPlace`. The viewer keeps the sale and the
// slots it was given, so a layout rebuilt on a turn of the stage gets picture and slots back.
class SaleTypeRealComponentViewer : public BaseComponentViewer {
public:
    explicit SaleTypeRealComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& buyButton() const { return _buyButton; }
    const std::shared_ptr<TextField>& timerText() const { return _timerTf; }
    const std::shared_ptr<TextField>& saleText() const { return _saleTf; }
    const std::shared_ptr<TextField>& cashCountText() const { return _cashCountTf; }
    const std::shared_ptr<TextField>& newPriceText() const { return _newPrice; }
    const std::shared_ptr<TextField>& oldPriceText() const { return _oldPrice; }
    const std::shared_ptr<Image>& picture() const { return _image; }
    const std::shared_ptr<SaleControl>& control() const { return _control; }

    void setTimerText(const std::string& text);
    // No old price (a discount outside 0..99) hides its text.
    void updateSaleParam(const std::string& discount, const std::string& cash, const std::string& price,
                         const std::optional<std::string>& oldPrice);
    // A null sale is ignored.
    void setSaleProto(std::shared_ptr<SalePrototype> sale);
    // False when the layout cannot be made into slots.
    bool createControl(const std::string& layoutIdent, const std::vector<std::string>& slots, const std::string& lifeTime);
    void updateImage();
    void hide() override;

    std::string_view logName() const override { return "SaleTypeRealComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void rebuild() override;

private:
    void clearImage();
    void clearControl();

    std::shared_ptr<TextField> _timerTf;
    std::shared_ptr<TextField> _saleTf;
    std::shared_ptr<TextField> _cashCountTf;
    std::shared_ptr<TextField> _newPrice;
    std::shared_ptr<TextField> _oldPrice;
    std::shared_ptr<DisplayObjectContainer> _imagePlaceholder;
    std::shared_ptr<DisplayObjectContainer> _offerPlace;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _buyButton;
    std::shared_ptr<Image> _image;
    std::shared_ptr<SaleControl> _control;
    std::shared_ptr<SalePrototype> _sale;
    // What the slots were made from, for a rebuilt layout.
    std::string _controlIdent;
    std::vector<std::string> _slots;
    std::string _lifeTime;
    // The last texts, for a rebuilt layout.
    std::optional<std::array<std::string, 3>> _params;
    std::optional<std::string> _oldPriceText;
};

} // namespace wsp
