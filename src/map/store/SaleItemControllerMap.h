#pragma once

#include <string_view>

#include "store/sales/SaleItemController.h"

namespace wsp {

class MapModuleUserData;

// The map's sale item ("sale_item_processor"): picks the sale's picture by the player's story
// chapter (or keeps the one saved for a running sale) on every set-up call, and keeps sales from
// starting while the player is inside an event map.
//
// With several pictures the position is a uniform draw over the chapters reached, rounded half
// up, so the first and the last reachable picture each have half the chance of an inner one; the
// ending names the picture's variant by the sale's number of rewards.
class SaleItemControllerMap : public SaleItemController {
public:
    static constexpr std::string_view LOG_NAME = "SaleItemControllerMap";

    explicit SaleItemControllerMap(IBaseController* parent);

    void init() override;
    std::string_view logName() const { return LOG_NAME; }

protected:
    bool readyToStart() override;

private:
    MapModuleUserData* mapUser() const;
};

} // namespace wsp
