/*
 * Switches a puzzle product between its offer part and its picture piece, and turns taps on the
 * buy button into a "pressed" event. A fill ends in finishFill, which sets the visible part
 * through resetVisibility and then listens to the button. Since resetVisibility also drops that
 * listener, only another finishFill with an untaken product makes the button report again.
 */
#include "store/sales/windows/BasePuzzleSaleProductControl.h"

#include "core/ApplicationServices.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "store/sales/windows/SaleProductEvent.h"

namespace wsp {

// The button is shared and may outlive this control, while its listener holds a plain this, so the
// listener has to go first.
BasePuzzleSaleProductControl::~BasePuzzleSaleProductControl() { stopListening(); }

void BasePuzzleSaleProductControl::bindParts(LayoutBindings& bindings) {
    bindings.bind("_tfSale", _tfSale);
    bindings.bind("_priceTF", _priceTF);
    bindings.bind("_tfCount", _tfCount);
    bindings.bind("_productContainer", _productContainer);
    bindings.bind("_imageBackgroundContainer", _imageBackgroundContainer);
    bindings.bind("_background", _background);
    bindings.bind("_buyButton", _buyButton);
}

void BasePuzzleSaleProductControl::finishFill(bool taken) {
    _imageBackgroundContainerBase = _imageBackgroundContainer;
    _productContainerBase = _productContainer;
    // Must run before the listener is added, because it removes the current one; on a refill this
    // also keeps one tap from reporting twice.
    resetVisibility(taken);
    if (_buyButton && !taken) {
        _buyListener = _buyButton->addEventListener(Button::TRIGGERED, [this](const Event&) {
            if (_taken) return;
            SaleProductEvent pressed(SaleProductEvent::PRESSED);
            dispatchEvent(pressed);
        });
    }
}

void BasePuzzleSaleProductControl::resetVisibility(bool taken) {
    stopListening();
    _taken = taken;
    if (_productContainer) _productContainer->setVisible(!taken);
    if (_imageBackgroundContainer) _imageBackgroundContainer->setVisible(taken);
}

void BasePuzzleSaleProductControl::stopListening() {
    // An id of 0 means no listener, so a second call does nothing.
    if (_buyButton && _buyListener != 0) _buyButton->removeEventListener(Button::TRIGGERED, _buyListener);
    _buyListener = 0;
}

Rectangle BasePuzzleSaleProductControl::getBounds(const DisplayObject* targetSpace) const {
    // A background placed in a parent alone decides the bounds, so content reaching past it
    // doesn't count.
    if (_background && _background->parent() != nullptr) return _background->getBounds(targetSpace);
    return BaseControl::getBounds(targetSpace);
}

void BasePuzzleSaleProductControl::tweenAlpha() {
    if (!_imageBackgroundContainerBase) return;
    _imageBackgroundContainerBase->setAlpha(0);
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    // Without a scheduler nothing would raise the alpha from 0 again, so the piece is shown at
    // once.
    if (scheduler == nullptr) {
        _imageBackgroundContainerBase->setAlpha(1);
        return;
    }
    scheduler->tween(_imageBackgroundContainerBase, FADE_SECONDS).animate("alpha", 1);
    if (_productContainerBase) scheduler->tween(_productContainerBase, FADE_SECONDS).setDelay(PRODUCT_FADE_DELAY).animate("alpha", 1);
}

} // namespace wsp
