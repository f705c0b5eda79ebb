/*
 * Writes a real-money piece's texts, then places its picture, reward tiles and background piece
 * with the help of the shared paid control.
 */
#include "store/sales/windows/SalePuzzleRealControl.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace wsp {

void SalePuzzleRealControl::init(const std::string& discount, const std::string& count, const std::string& price,
                                 std::shared_ptr<SaleProductPrototype> product,
                                 const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken,
                                 std::shared_ptr<DisplayObject> picture, std::shared_ptr<DisplayObject> piece) {
    if (_tfSale) _tfSale->setText(discount);
    if (_tfCount) _tfCount->setText(count);
    if (_priceTF) _priceTF->setText(price);
    _product = std::move(product);
    // Has to stand before the picture is added: it empties `_imageContainer` as well, and `fill`
    // clears nothing itself.
    clear();
    if (_imageContainer && picture) _imageContainer->addChild(std::move(picture));
    fill(rewards, taken, std::move(piece));
}

} // namespace wsp
