#pragma once

#include <memory>

#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class DisplayObject;
class DisplayObjectContainer;
class GiftParticleExplosion;
class Scheduler;

// The chapter gift's shake before it flies: eight tweens of 0.1 s in a chain (a squash, a hop of
// 20 px and four wobbles about the base of the box), with a sparkle burst at the start of each
// wobble, then "GiftTweensSequence_COMPLETE". The box is pivoted at (half its height, its height)
// without moving on screen, so a square box squashes and wobbles about the middle of its bottom
// edge; it ends 20 px higher, upright and at full scale. Nothing stops it from outside.
class GiftTweensSequence : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "GiftTweensSequence_COMPLETE";
    static constexpr double STEP_TIME = 0.1;
    static constexpr double HOP = 20;
    static constexpr double WOBBLE_DEGREES = 10;

    // The bursts go onto the stage at the stage position of the box's pivot; without either there
    // are none.
    GiftTweensSequence(Scheduler& scheduler, std::shared_ptr<DisplayObject> target, GiftParticleExplosion* bursts = nullptr,
                       DisplayObjectContainer* stage = nullptr);
    ~GiftTweensSequence() override;

    void start();
    int step() const { return _step; }

private:
    void next();
    void burst();

    Scheduler& _scheduler;
    std::shared_ptr<DisplayObject> _target;
    GiftParticleExplosion* _bursts;
    DisplayObjectContainer* _stage;
    int _step = 0;
    SchedulerId _tween = 0;
};

} // namespace wsp
