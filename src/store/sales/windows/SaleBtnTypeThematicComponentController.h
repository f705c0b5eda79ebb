#pragma once

#include <string>

#include "store/sales/windows/SaleBtnTypeComponentController.h"

namespace wsp {

class SaleBtnTypeThematicComponentViewer;

// The thematic sales' map button, one key per theme: opens the window the running thematic sale
// names. The analytics name leaves the theme out.
class SaleBtnTypeThematicComponentController : public SaleBtnTypeComponentController {
public:
    static constexpr const char* STATISTIC_NAME = "component_sale_button_type_thematic";

    SaleBtnTypeThematicComponentController(SaleBtnTypeThematicComponentViewer& viewer, IBaseController* parent, Services services);

protected:
    std::string windowKey() const override;
    std::string statisticName() const override { return STATISTIC_NAME; }
};

} // namespace wsp
