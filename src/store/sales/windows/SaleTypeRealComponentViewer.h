#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/sales/windows/SalePackComponentViewer.h"

namespace wsp {

class SaleControl;

// The real-money sale window's display ("component_sales_type_real"): over the pack window's
// countdown, picture and close button, the discount, cash, price and old price, the buy button
// and the reward slots (a SaleControl from the layout the sale names) in `_offerPlace`. The slots
// and texts it was given come back on a layout rebuilt on a turn of the stage.
class SaleTypeRealComponentViewer : public SalePackComponentViewer {
public:
    explicit SaleTypeRealComponentViewer(const ComponentViewerArgs& args) : SalePackComponentViewer(args) {}

    const std::shared_ptr<Button>& buyButton() const { return _buyButton; }
    const std::shared_ptr<TextField>& saleText() const { return _saleTf; }
    const std::shared_ptr<TextField>& cashCountText() const { return _cashCountTf; }
    const std::shared_ptr<TextField>& newPriceText() const { return _newPrice; }
    const std::shared_ptr<TextField>& oldPriceText() const { return _oldPrice; }
    const std::shared_ptr<SaleControl>& control() const { return _control; }

    // No old price (a discount outside 0..99) hides its text.
    void updateSaleParam(const std::string& discount, const std::string& cash, const std::string& price,
                         const std::optional<std::string>& oldPrice);
    // False when the layout cannot be made into slots.
    bool createControl(const std::string& layoutIdent, const std::vector<std::string>& slots, const std::string& lifeTime);
    void hide() override;

    std::string_view logName() const override { return "SaleTypeRealComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void restoreAfterRebuild() override;

private:
    void clearControl();

    std::shared_ptr<TextField> _saleTf;
    std::shared_ptr<TextField> _cashCountTf;
    std::shared_ptr<TextField> _newPrice;
    std::shared_ptr<TextField> _oldPrice;
    std::shared_ptr<DisplayObjectContainer> _offerPlace;
    std::shared_ptr<Button> _buyButton;
    std::shared_ptr<SaleControl> _control;
    // What the slots were made from, for a rebuilt layout.
    std::string _controlIdent;
    std::vector<std::string> _slots;
    std::string _lifeTime;
    // The last texts, for a rebuilt layout.
    std::optional<std::array<std::string, 3>> _params;
    std::optional<std::string> _oldPriceText;
};

} // namespace wsp
