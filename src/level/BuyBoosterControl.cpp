/*
 * Fills one pack tile from ready-made texts and reports a tap on its buy button with the pack
 * index given to init. Every layout part may be absent, and each use is guarded, so a reduced
 * layout still works with the parts it has.
 */
#include "level/BuyBoosterControl.h"

#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

BuyBoosterControl::~BuyBoosterControl() { stopListening(); }

void BuyBoosterControl::bindParts(LayoutBindings& bindings) {
    BaseControl::bindParts(bindings);
    // Layout names count from 1 and the array from 0, so "_booster_1" lands in _booster[0].
    for (int i = 0; i < 5; ++i) bindings.bind("_booster_" + std::to_string(i + 1), _booster[i]);
    bindings.bind("_counterTf", _counterTf);
    bindings.bind("_priceTF", _priceTF);
    bindings.bind("_stickerLayout", _stickerLayout);
    bindings.bind("_discountTf", _discountTf);
    bindings.bind("_buyButton", _buyButton);
}

std::shared_ptr<Image> BuyBoosterControl::boosterImage(std::int32_t index) const {
    if (index < 1 || index > 5) return nullptr;
    return _booster[index - 1];
}

void BuyBoosterControl::init(std::int32_t packInd, std::int32_t index, const std::string& count,
                             const std::string& price, const std::optional<std::string>& amountOfDiscount) {
    _packIndex = packInd;
    for (int i = 0; i < 5; ++i) {
        // Exactly the matching picture is shown: index 3 leaves _booster[2] visible and hides the
        // others.
        if (_booster[i]) _booster[i]->setVisible(i + 1 == index);
    }
    if (_counterTf) _counterTf->setText("\u00D7" + count);
    if (_priceTF) _priceTF->setText(price);
    if (amountOfDiscount) {
        if (_discountTf) _discountTf->setText(*amountOfDiscount);
        if (_stickerLayout) _stickerLayout->setVisible(true);
    } else if (_stickerLayout) {
        _stickerLayout->setVisible(false);
    }
    // init may be called again on the same tile; without this the old listener would stay and one
    // tap would be reported twice.
    stopListening();
    if (_buyButton) {
        _buyListener = _buyButton->addEventListener(Button::TRIGGERED, [this](const Event&) {
            dispatchEventWith(BUY_TRIGGERED, false, Value(_packIndex));
        });
    }
}

// Resetting the id to 0 makes repeated calls harmless, which matters because init, dispose and the
// destructor all come through here.
void BuyBoosterControl::stopListening() {
    if (_buyButton && _buyListener != 0) _buyButton->removeEventListener(Button::TRIGGERED, _buyListener);
    _buyListener = 0;
}

void BuyBoosterControl::dispose() {
    stopListening();
    BaseControl::dispose();
}

} // namespace wsp
