#pragma once

#include <memory>
#include <string>

#include "store/sales/windows/SaleWindowComponentController.h"

namespace wsp {

class SalePackComponentViewer;

// A sale window that sells one pack (the real-money and the cash sale): its countdown and close
// button are the pack display's, and a bought pack ends the same way in both. The profile's
// sale record loses its sale and background at once, the take-reward window shows the pack's
// rewards, and once they have flown (`hideAllAndUnload`) the sale's picture is let go, its start
// time cleared, the profile saved and the window closed. The bought sale travels with the calls,
// so a purchase that ends after the window has closed still completes.
class SalePackComponentController : public SaleWindowComponentController {
protected:
    SalePackComponentController(SalePackComponentViewer& viewer, IBaseController* parent, std::string saleType, std::string statisticName,
                                const Services& services);

    std::shared_ptr<DisplayObject> closeButton() const override;
    void setTimerText(const std::string& text) override;

    void clearBoughtSale();
    void payRewards(const std::shared_ptr<SalePrototype>& sale, const std::string& saveMode);
    void hideAllAndUnload(const std::shared_ptr<SalePrototype>& sale);

private:
    SalePackComponentViewer& _pack;
};

} // namespace wsp
