#include "store/sales/windows/BasePuzzleSaleProductControl.h"

#include "core/ApplicationServices.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObject.h"

namespace wsp {

void BasePuzzleSaleProductControl::tweenAlpha() {
    if (!_imageBackgroundContainerBase) return;
    _imageBackgroundContainerBase->setAlpha(0);
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler == nullptr) {
        _imageBackgroundContainerBase->setAlpha(1);
        return;
    }
    scheduler->tween(_imageBackgroundContainerBase, FADE_SECONDS).animate("alpha", 1);
    if (_productContainerBase) scheduler->tween(_productContainerBase, FADE_SECONDS).setDelay(PRODUCT_FADE_DELAY).animate("alpha", 1);
}

} // namespace wsp
