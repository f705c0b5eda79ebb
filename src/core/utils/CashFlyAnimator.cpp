/*
 * Flies a handful of coin pictures from a point to a cash counter, raising the shown amount as
 * each one lands. Everything is queued on the scheduler up front: staggered tweens for each coin,
 * a call at each landing, and a last call that cleans up and notifies the caller. The counter's
 * text updates stay blocked from the start until that clean-up. The delays are tied to one another
 * by plain numbers, so changing one means checking the rest.
 */
#include "core/utils/CashFlyAnimator.h"

#include "core/sound/CustomSoundNames.h"
#include "core/sound/SoundManager.h"
#include "core/utils/ICashCounterViewer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace wsp {

std::shared_ptr<CashFlyAnimator> CashFlyAnimator::start(Scheduler& scheduler, DisplayObjectContainer& stage,
                                                        SoundManager* sounds, Point from, ICashCounterViewer& cashViewer,
                                                        std::function<void()> callback, TexturePtr texture,
                                                        std::int32_t cashValue, bool needDecreaseCashValue) {
    auto animator = std::make_shared<CashFlyAnimator>(scheduler, stage, from, cashViewer, std::move(callback),
                                                      std::move(texture), cashValue, needDecreaseCashValue);
    // Must run after make_shared has finished, because it calls shared_from_this, which needs an
    // owning pointer.
    animator->playCashAnimation(sounds);
    return animator;
}

CashFlyAnimator::CashFlyAnimator(Scheduler& scheduler, DisplayObjectContainer& stage, Point from,
                                 ICashCounterViewer& cashViewer, std::function<void()> callback, TexturePtr texture,
                                 std::int32_t cashValue, bool needDecreaseCashValue)
    : _scheduler(scheduler), _stage(stage), _fromPoint(from), _cashViewer(cashViewer), _callback(std::move(callback)),
      _texture(std::move(texture)), _cashValue(cashValue), _needDecreaseCashValue(needDecreaseCashValue) {}

// The landing calls capture a plain this, so they must not outlast the animator. The scheduler is
// held by reference and has to be alive here.
CashFlyAnimator::~CashFlyAnimator() {
    for (SchedulerId id : _tweens) _scheduler.cancel(id);
    for (SchedulerId id : _calls) _scheduler.cancel(id);
}

void CashFlyAnimator::playCashAnimation(SoundManager* sounds) {
    if (sounds != nullptr) sounds->playSound(CustomSoundNames::CRYSTAL_FLYGHT);
    // Takes the whole amount off first; the landings add it back piece by piece, so the changes
    // sum to zero.
    if (_needDecreaseCashValue) _cashViewer.incrementValueFake(-_cashValue);
    _cashViewer.setBlockUpdateText(true);
    const std::int32_t part = _cashValue / COINS; // rounds towards zero, as the amounts are never negative
    for (int i = 0; i < COINS; ++i) {
        const double d = 0.15 + 0.05 * i;
        auto coin = std::make_shared<Image>(_texture);
        // With the pivot in the middle, the coin grows and shrinks about its centre, and that
        // centre starts on the given point.
        coin->setPivotX(coin->width() / 2);
        coin->setPivotY(coin->height() / 2);
        coin->setPosition(_fromPoint.x, _fromPoint.y);
        coin->setAlpha(0);
        // Only a picture: a tap during the flight belongs to the window under it.
        coin->setTouchable(false);
        _stage.addChild(coin);
        _cashImages.push_back(coin);
        const Point target = _cashViewer.getTweenTargetPosition();
        // Makes the coin 40 wide on arrival: a picture 80 wide ends at scale 0.5. A width of 0
        // would divide by zero.
        const double arrivedScale = coin->width() > 0 ? 40.0 / coin->width() : 0.0;
        // The first coin has d = 0.15: it appears until 0.27, flies until 0.95 and shrinks from
        // 0.96. The gap keeps the two scale tweens from overlapping.
        _tweens.push_back(_scheduler.tween(coin, 0.12).setDelay(d).animate("scale", 0.7).animate("alpha", 1).id());
        _tweens.push_back(_scheduler.tween(coin, 0.68).setDelay(d + 0.12).animate("y", target.y).id());
        _tweens.push_back(_scheduler.tween(coin, 0.68, "easeOut").setDelay(d + 0.12).animate("x", target.x).id());
        _tweens.push_back(_scheduler.tween(coin, 0.68, "easeOut").setDelay(d + 0.12).animate("scale", arrivedScale).id());
        _tweens.push_back(_scheduler.tween(coin, 0.1).setDelay(d + 0.81).animate("scale", 0).id());
        // The last coin carries the remainder, so the parts add up exactly. With five coins, for
        // instance, 103 becomes four times 20 and then 23.
        const std::int32_t amount = i < COINS - 1 ? part : _cashValue - (COINS - 1) * part;
        _calls.push_back(_scheduler.delayCall(d + 0.81, [this, amount] {
            _cashViewer.addAnimation();
            _cashViewer.incrementValueFake(amount);
        }));
    }
    // 0.35 is the delay d of the coin with index 4, which lands at 1.16. This call comes at 1.25
    // and the clean-up at 1.45, so a longer stagger needs later times here.
    _calls.push_back(_scheduler.delayCall(0.35 + 0.8 + 0.1, [this] { _cashViewer.removeAnimation(); }));
    // The last call holds the animator: it lives until then, or until the scheduler lets its
    // calls go at the end of the run, and is never kept alive by itself.
    _calls.push_back(_scheduler.delayCall(0.35 + 0.8 + 0.3, [self = shared_from_this()] { self->end(); }));
}

void CashFlyAnimator::end() {
    _cashViewer.setBlockUpdateText(false);
    _cashViewer.updateRealValue();
    for (SchedulerId id : _tweens) _scheduler.cancel(id);
    _tweens.clear();
    _calls.clear();
    for (const auto& coin : _cashImages) coin->removeFromParent(true);
    _cashImages.clear();
    _texture.reset();
    // Moved out and cleared before the call, so it runs at most once, and last, when the coins are
    // already gone.
    if (auto callback = std::move(_callback)) {
        _callback = nullptr;
        callback();
    }
}

} // namespace wsp
