#pragma once

#include <string>

#include "store/sales/windows/SaleBtnTypeComponentController.h"

namespace wsp {

class SaleBtnTypeRealComponentViewer;

// The real-money sale's map button "component_sale_button_type_real": opens the real-money sale
// window and shows the icon named by the sale's picture without its last "_" part, so the
// pictures of one offer in several sizes share an icon.
class SaleBtnTypeRealComponentController : public SaleBtnTypeComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_sale_button_type_real";
    static constexpr const char* WINDOW = "component_sales_type_real";

    SaleBtnTypeRealComponentController(SaleBtnTypeRealComponentViewer& viewer, IBaseController* parent, Services services);

    // The icon name of a sale picture: the part before its last "_", empty without one.
    static std::string iconName(const std::string& image);

protected:
    std::string windowKey() const override { return WINDOW; }
    std::string statisticName() const override { return COMPONENT_NAME; }
    void onShown() override;

private:
    SaleBtnTypeRealComponentViewer& _realViewer;
};

} // namespace wsp
