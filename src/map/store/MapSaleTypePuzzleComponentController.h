#pragma once

#include "store/sales/windows/SaleTypePuzzleComponentController.h"

namespace wsp {

// The puzzle sale windows on the map: closing by the button brings the sale's map button back,
// unless the organizer is open (it shows the buttons itself when it closes).
class MapSaleTypePuzzleComponentController : public SaleTypePuzzleComponentController {
public:
    using SaleTypePuzzleComponentController::SaleTypePuzzleComponentController;

protected:
    void handler_closeClick() override;
};

} // namespace wsp
