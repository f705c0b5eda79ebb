/*
 * Shows the "gate" movie and turns touches on it into a delayed TRIGGERED event. The constructor
 * builds the clip and hooks onTouch to it; if that fails the view stays without a clip, and the
 * other methods check for this. init just stores the prototype and starts nothing.
 */
#include "map/travel/MapGateView.h"

#include <exception>

#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/utils/RavariUtils.h"
#include "map/MapGatePrototype.h"
#include "platform/anim/Scheduler.h"
#include "platform/input/TouchEvent.h"

namespace wsp {

MapGateView::MapGateView(Scheduler& scheduler, IAssetLoader* assets, LibraryAssetManager* animations)
    : BaseViewer(assets, animations), _scheduler(scheduler) {
    if (animations == nullptr) {
        log(LOG_NAME, "no library: an empty gate");
        return;
    }
    try {
        _clip = RavariUtils::createQuavleAnimation("gate", *animations, scheduler);
    } catch (const std::exception& error) {
        log(LOG_NAME, "no gate movie:", error.what());
        return;
    }
    addChild(_clip);
    _clip->addEventListener(TouchEvent::TOUCH, [this](const Event& event) { onTouch(event); });
}

void MapGateView::init(std::shared_ptr<MapGatePrototype> gate) { proto = std::move(gate); }

void MapGateView::onTouch(const Event& event) {
    const TouchEvent* touches = TouchEvent::from(event);
    if (touches == nullptr || !_clip) return;
    // Touches that do not concern the clip give null here and are ignored, as are phases other
    // than Began and Ended.
    const Touch* touch = touches->getTouch(*_clip);
    if (touch == nullptr) return;
    if (touch->phase == TouchPhase::Began) {
        _clip->playAnimation("open", false);
    } else if (touch->phase == TouchPhase::Ended) {
        _clip->playAnimation("close", false);
        // The wait is the length of "close" in frames: a label of 20 frames sends the event 20
        // frames after release.
        _scheduler.delayCallByFrames(Scheduler::CallKey(this), _clip->getSequenceLength("close"),
                                     [this] { dispatchEventWith(TRIGGERED); });
    }
}

void MapGateView::dispose() {
    // The pending call holds a bare this, so it is dropped before the clip goes.
    _scheduler.removeDelayedCalls(Scheduler::CallKey(this));
    if (_clip) {
        _clip->removeFromParent();
        _clip->dispose();
        _clip.reset();
    }
    BaseViewer::dispose();
}

} // namespace wsp
