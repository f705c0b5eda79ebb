#pragma once

#include "store/sales/windows/SaleTypeThematicComponentController.h"

namespace wsp {

// The thematic sale windows on the map: closing by the button brings the sale's map button back,
// unless the organizer is open (it shows the buttons itself when it closes).
class MapSaleTypeThematicComponentController : public SaleTypeThematicComponentController {
public:
    using SaleTypeThematicComponentController::SaleTypeThematicComponentController;

protected:
    void handler_closeClick() override;
};

} // namespace wsp
