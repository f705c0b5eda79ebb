#pragma once

#include "store/sales/windows/SaleTypeRealComponentController.h"

namespace wsp {

// The real-money sale window on the map: closing it by its button brings the sale's map button
// back, unless the organizer is open over the map, so the running sale stays reachable.
class MapSaleTypeRealComponentController : public SaleTypeRealComponentController {
public:
    using SaleTypeRealComponentController::SaleTypeRealComponentController;

protected:
    void handler_closeClick() override;
};

} // namespace wsp
