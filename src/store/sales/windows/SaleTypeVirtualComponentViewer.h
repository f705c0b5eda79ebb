#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/sales/windows/SalePackComponentViewer.h"

namespace wsp {

// The cash sale window's display ("component_sales_type_virtual"): over the pack window's
// countdown, picture and close button, the price, the description the sale's picture chooses and
// the buy button. A rebuilt layout gets the sale's texts back.
class SaleTypeVirtualComponentViewer : public SalePackComponentViewer {
public:
    explicit SaleTypeVirtualComponentViewer(const ComponentViewerArgs& args) : SalePackComponentViewer(args) {}

    // The description's text key for a sale picture; empty keeps the layout's text.
    static std::string descriptionKey(const std::string& image);

    const std::shared_ptr<Button>& virtualBuyButton() const { return _virtualBuyButton; }
    const std::shared_ptr<TextField>& priceText() const { return _priceTF; }
    const std::shared_ptr<TextField>& descriptionText() const { return _descriptionTF; }

    std::string_view logName() const override { return "SaleTypeVirtualComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void showSaleTexts() override;
    void restoreAfterRebuild() override;

private:
    std::shared_ptr<TextField> _priceTF;
    std::shared_ptr<TextField> _descriptionTF;
    std::shared_ptr<Button> _virtualBuyButton;
    // The description as laid out, taken before a sale's text first covers it.
    std::optional<std::string> _laidOutDescription;
};

} // namespace wsp
