/*
 * Fills the piece bought with in-game cash: the two texts and the product are set first, then the
 * tiles and the piece's picture go in through fill.
 */
#include "store/sales/windows/SalePuzzleVirtualControl.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace wsp {

void SalePuzzleVirtualControl::init(const std::string& discount, const std::string& price,
                                    std::shared_ptr<SaleProductPrototype> product,
                                    const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken,
                                    std::shared_ptr<DisplayObject> piece) {
    if (_tfSale) _tfSale->setText(discount);
    if (_priceTF) _priceTF->setText(price);
    _product = std::move(product);
    // Must come before fill, so a repeated init replaces the old content.
    clear();
    fill(rewards, taken, std::move(piece));
}

} // namespace wsp
