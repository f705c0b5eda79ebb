/*
 * Fills a free puzzle piece and keeps an untaken, animated one wobbling. `init` places the parts
 * and books `wobble`, which queues one swing and books itself again. Clearing, disposing and
 * marking the piece as taken all go through `stopAnimate`, which breaks that cycle. `_wobbleID`
 * holds the one pending call, with 0 for none.
 */
#include "store/sales/windows/SalePuzzleFreeControl.h"

#include "core/ApplicationServices.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {
// The swing: start, length and the angle each tween turns the control to.
struct Swing {
    double at, lasts, to;
};
// The angles are in radians and die down: about 8 degrees to each side, then 7, then 5, then 3 and
// back to 0. Each `at` counts from the start of the swing, so the last tween ends at 0.72 + 0.08 =
// 0.80 seconds, well before the next swing is due.
constexpr Swing SWINGS[] = {{0, 0.15, -0.13962634015954636}, {0.15, 0.15, 0.13962634015954636},
                            {0.30, 0.10, -0.12217304763960307}, {0.40, 0.10, 0.12217304763960307},
                            {0.50, 0.08, -0.08726646259971647}, {0.58, 0.08, 0.08726646259971647},
                            {0.64, 0.08, -0.05235987755982988}, {0.72, 0.08, 0}};
} // namespace

// The booked call holds a bare `this`, so it has to be cancelled before the object goes.
SalePuzzleFreeControl::~SalePuzzleFreeControl() {
    if (_wobbleID != 0 && _services != nullptr && _services->scheduler != nullptr) _services->scheduler->cancel(_wobbleID);
}

void SalePuzzleFreeControl::bindParts(LayoutBindings& bindings) {
    BasePuzzleSaleProductControl::bindParts(bindings);
    bindings.bind("_animationContainer", _animationContainer);
}

void SalePuzzleFreeControl::init(const std::string& discount, const std::string& count, const std::string& price,
                                 std::shared_ptr<SaleProductPrototype> product,
                                 const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken,
                                 std::shared_ptr<DisplayObject> piece, std::shared_ptr<DisplayObject> animation) {
    // A free piece shows neither a price nor its reward tiles.
    (void)price;
    (void)rewards;
    if (_tfSale) _tfSale->setText(discount);
    if (_tfCount) _tfCount->setText(count);
    // The tap part says what it gives: the same word as the badge.
    if (_priceTF) _priceTF->setText(discount);
    _product = std::move(product);
    _taken = taken;
    // Must run before the new parts go in, as it empties both containers. It also stops an earlier
    // wobble and turns the control upright before its bounds are measured.
    clear();
    if (_imageBackgroundContainer && piece) _imageBackgroundContainer->addChild(std::move(piece));
    if (_animationContainer && animation && !taken) {
        // The pivot moves to the centre so that the control turns about its middle. From a pivot
        // of 0, bounds of 100 by 60 at the origin give a pivot of 50, 30, and moving x and y by
        // the same amounts keeps an unscaled control in place. The animation is added afterwards,
        // so its size does not count.
        const Rectangle bounds = getBounds(this);
        setPivotX(bounds.x + bounds.width / 2);
        setPivotY(bounds.y + bounds.height / 2);
        setX(x() + pivotX());
        setY(y() + pivotY());
        _animationContainer->addChild(std::move(animation));
        if (Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr) {
            _wobbleID = scheduler->delayCall(WOBBLE_START, [this] { wobble(); });
        }
    }
    finishFill(taken);
}

void SalePuzzleFreeControl::wobble() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    // Dropping the earlier booking first keeps two wobble cycles from running side by side.
    if (_wobbleID != 0 && scheduler != nullptr) scheduler->cancel(_wobbleID);
    _wobbleID = 0;
    if (_taken || scheduler == nullptr) return;
    // The control must be owned by a shared pointer, or `shared_from_this` throws.
    auto self = std::static_pointer_cast<DisplayObject>(shared_from_this());
    for (const Swing& swing : SWINGS) scheduler->tween(self, swing.lasts).setDelay(swing.at).animate("rotation", swing.to);
    _wobbleID = scheduler->delayCall(WOBBLE_EVERY, [this] { wobble(); });
}

void SalePuzzleFreeControl::stopAnimate() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler != nullptr) {
        if (_wobbleID != 0) scheduler->cancel(_wobbleID);
        // The tweens go before the rotation is reset; otherwise one still queued would tilt the
        // control again.
        scheduler->removeTweens(static_cast<const DisplayObject*>(this));
    }
    _wobbleID = 0;
    setRotation(0);
}

// Going back to untaken shows the animation again but does not restart the wobble; only `init`
// books a first one.
void SalePuzzleFreeControl::resetVisibility(bool taken) {
    BasePuzzleSaleProductControl::resetVisibility(taken);
    if (_animationContainer) _animationContainer->setVisible(!taken);
    if (taken) stopAnimate();
}

void SalePuzzleFreeControl::clear() {
    stopAnimate();
    if (_imageBackgroundContainer) _imageBackgroundContainer->removeChildren(true);
    if (_animationContainer) _animationContainer->removeChildren(true);
}

void SalePuzzleFreeControl::dispose() {
    stopListening();
    clear();
    BasePuzzleSaleProductControl::dispose();
}

} // namespace wsp
