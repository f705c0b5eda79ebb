#pragma once

#include "store/sales/windows/SaleTypeVirtualComponentController.h"

namespace wsp {

// The cash sale window on the map: closing it by its button brings the sale's map button back,
// unless the organizer is open over the map (the book has no room for it).
class MapSaleTypeVirtualComponentController : public SaleTypeVirtualComponentController {
public:
    using SaleTypeVirtualComponentController::SaleTypeVirtualComponentController;

protected:
    void handler_closeClick() override;
};

} // namespace wsp
