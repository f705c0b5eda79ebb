#pragma once

#include <string>

#include "store/sales/windows/SaleBtnTypeComponentController.h"

namespace wsp {

class SaleBtnTypePuzzleComponentViewer;

// The puzzle sales' map button, one key per puzzle theme: opens the window the running puzzle
// sale names. When the sale runs out on the button it resets the puzzle record, has the puzzle
// window (if it was shown this run) let go of the sale's pictures, and marks a sale whose every
// product was taken as purchased, once, so it is not offered again.
class SaleBtnTypePuzzleComponentController : public SaleBtnTypeComponentController {
public:
    static constexpr const char* STATISTIC_NAME = "component_sale_button_type_puzzle";

    SaleBtnTypePuzzleComponentController(SaleBtnTypePuzzleComponentViewer& viewer, IBaseController* parent, Services services);

protected:
    std::string windowKey() const override;
    std::string statisticName() const override { return STATISTIC_NAME; }
    void onSaleOver() override;
};

} // namespace wsp
