/*
 * Plays the gift's shake as a chain in which each finished tween starts the next. start() rewinds
 * the step counter, then next() takes a step, builds its tween and names itself as the completion
 * handler, until step 8 reports the end. The constructor moves the pivot to the base beforehand,
 * because the squash and the wobbles work about that point.
 */
#include "map/windows/organizer/GiftTweensSequence.h"

#include <cmath>
#include <numbers>

#include "map/windows/organizer/GiftParticleExplosion.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"

namespace wsp {

namespace {
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
} // namespace

GiftTweensSequence::GiftTweensSequence(Scheduler& scheduler, std::shared_ptr<DisplayObject> target, GiftParticleExplosion* bursts,
                                       DisplayObjectContainer* stage)
    : _scheduler(scheduler), _target(std::move(target)), _bursts(bursts), _stage(stage) {
    if (!_target) return;
    // The pivot is in the box's own units; the position moves by it as drawn, so nothing jumps.
    const double sx = _target->scaleX(), sy = _target->scaleY();
    // The drawn height is divided by the scale: 60 drawn at scale 0.5 gives 120, so the pivot
    // becomes (60, 120). A scale of 0 gives height 0 instead of a division by zero.
    const double height = sy != 0 ? _target->height() / sy : 0;
    const double px = height / 2 - _target->pivotX(), py = height - _target->pivotY();
    _target->setPivotX(height / 2);
    _target->setPivotY(height);
    _target->setPosition(_target->x() + px * sx, _target->y() + py * sy);
}

GiftTweensSequence::~GiftTweensSequence() {
    // The tween's handler holds a bare this, so it must not outlive the sequence.
    if (_tween != 0) _scheduler.cancel(_tween);
}

void GiftTweensSequence::start() {
    _step = 0;
    next();
}

void GiftTweensSequence::next() {
    if (!_target) return;
    if (_step >= 8) {
        if (_tween != 0) _scheduler.cancel(_tween);
        _tween = 0;
        _step = 0;
        dispatchEventWith(COMPLETE);
        return;
    }
    const int step = _step++;
    const char* transition = step < 2 ? "linear" : "easeOut";
    Tween& tween = _scheduler.tween(_target, STEP_TIME, transition);
    switch (step) {
        case 0: tween.animate("scaleY", 0.5); break;
        case 1: tween.animate("scaleY", 1); break;
        case 2: tween.animate("y", _target->y() - HOP); break;
        case 7: tween.animate("rotation", 0); break;
        default:
            burst();
            // Steps 3 to 6 swing to 10, -10, 10 and -10 degrees; step 7 brings the box back to 0.
            tween.animate("rotation", radians(step % 2 == 1 ? WOBBLE_DEGREES : -WOBBLE_DEGREES));
            break;
    }
    tween.onComplete([this] { next(); });
    _tween = tween.id();
}

void GiftTweensSequence::burst() {
    if (_bursts == nullptr || _stage == nullptr || !_target) return;
    const Point base = _target->localToGlobal(Point{_target->pivotX(), _target->pivotY()});
    const Point at = _stage->globalToLocal(base);
    _bursts->create(*_stage, static_cast<std::int32_t>(std::lround(at.x)), static_cast<std::int32_t>(std::lround(at.y)));
}

} // namespace wsp
