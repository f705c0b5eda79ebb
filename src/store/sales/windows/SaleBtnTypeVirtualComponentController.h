#pragma once

#include <string>

#include "store/sales/windows/SaleBtnTypeComponentController.h"

namespace wsp {

class SaleBtnTypeVirtualComponentViewer;

// The cash sale's map button "component_sale_button_type_virtual": opens the cash sale window;
// taps count only when a cash sale runs as the button shows.
class SaleBtnTypeVirtualComponentController : public SaleBtnTypeComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_sale_button_type_virtual";
    static constexpr const char* WINDOW = "component_sales_type_virtual";

    SaleBtnTypeVirtualComponentController(SaleBtnTypeVirtualComponentViewer& viewer, IBaseController* parent, Services services);

protected:
    std::string windowKey() const override { return WINDOW; }
    std::string statisticName() const override { return COMPONENT_NAME; }
    bool listensForTaps() const override;
};

} // namespace wsp
