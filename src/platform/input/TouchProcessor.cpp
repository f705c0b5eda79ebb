/*
 * Keeps one record per pointer id and turns input into touch events. pointer() converts to stage
 * coordinates, updates the record for the phase and calls dispatch(), which copies all records
 * into one event for one target. Listeners run inside dispatch and may call back into pointer(),
 * so record pointers are not used after it. An ended touch is erased after its dispatch, so
 * listeners still find it in the event.
 */
#include "platform/input/TouchProcessor.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"

namespace wsp {

TouchProcessor::Active* TouchProcessor::find(int id) {
    for (auto& a : _touches) {
        if (a.touch.id == id) return &a;
    }
    return nullptr;
}

void TouchProcessor::moveTouch(Touch& t, Point g, double timestamp) {
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    t.globalX = g.x;
    t.globalY = g.y;
    t.timestamp = timestamp;
}

std::weak_ptr<DisplayObject> TouchProcessor::hit(double gx, double gy) {
    DisplayObject* target = _stage.hitTest({gx, gy});
    if (target == nullptr) return {};
    return target->weak_from_this();
}

void TouchProcessor::dispatch(const std::weak_ptr<DisplayObject>& target, int changedId) {
    // The lock keeps the receiver alive while its listeners run; if it is already gone, no event
    // is sent.
    DisplayObjectPtr receiver = target.lock();
    if (!receiver) return;
    // A listener that feeds a pointer in meanwhile finds the list out on loan and uses a new one.
    std::vector<Touch> list = std::move(_eventTouches);
    list.clear();
    list.reserve(_touches.size());
    for (auto& a : _touches) {
        Touch t = a.touch;
        auto live = a.target.lock();
        // Becomes null when the object has died, and such a touch then matches no object in
        // isTouching.
        t.target = live.get();
        // Changes the copy alone: other pressed touches are reported as Stationary while their
        // records keep their own phase.
        if (t.id != changedId && t.phase != TouchPhase::Hover) t.phase = TouchPhase::Stationary;
        list.push_back(t);
    }
    TouchEvent event(std::move(list));
    // A destructor returns the list, so it comes back even when a listener throws.
    struct GiveBack {
        TouchEvent& event;
        std::vector<Touch>& into;
        ~GiveBack() { into = event.releaseTouches(); }
    } giveBack{event, _eventTouches};
    receiver->dispatchEvent(event);
}

void TouchProcessor::pointer(int id, TouchPhase phase, double windowX, double windowY, double timestamp) {
    if (!std::isfinite(windowX) || !std::isfinite(windowY)) return;
    const Point g = _stage.windowToStage(windowX, windowY);
    Active* a = find(id);

    switch (phase) {
    case TouchPhase::Began: {
        if (a != nullptr && a->touch.phase != TouchPhase::Hover) {
            // A second "down" without an "up": end the first touch where it is.
            pointer(id, TouchPhase::Ended, windowX, windowY, timestamp);
            // The nested call erased the old record and ran listeners, so the pointer must be
            // looked up again.
            a = find(id);
        }
        const bool near = std::hypot(g.x - _lastTap.x, g.y - _lastTap.y) < kMultiTapDistance;
        // Time runs from the last release to this press. A release at 1.0 s with count 1 and a
        // press at 1.2 s, 10 units away, gives 2; a press at 1.4 s gives 1. The initial time of -1
        // rules out a match before any tap.
        const int taps = (_lastTap.time >= 0 && timestamp - _lastTap.time < kMultiTapTime && near) ? _lastTap.count + 1 : 1;
        Active fresh;
        fresh.touch = Touch{id, TouchPhase::Began, g.x, g.y, g.x, g.y, taps, timestamp, nullptr};
        fresh.target = hit(g.x, g.y);
        // A hover record for this id is overwritten, so pressing the mouse does not add a second
        // one.
        if (a != nullptr) {
            *a = fresh;
        } else {
            _touches.push_back(fresh);
        }
        dispatch(fresh.target, id);
        return;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
        if (a == nullptr || a->touch.phase == TouchPhase::Hover) return; // a move without a press
        moveTouch(a->touch, g, timestamp);
        a->touch.phase = TouchPhase::Moved;
        // Copied because dispatch takes a reference, and listeners may change the vector that
        // holds the record.
        const auto target = a->target;
        dispatch(target, id);
        return;
    }
    case TouchPhase::Ended: {
        if (a == nullptr || a->touch.phase == TouchPhase::Hover) return;
        moveTouch(a->touch, g, timestamp);
        a->touch.phase = TouchPhase::Ended;
        _lastTap = {g.x, g.y, timestamp, a->touch.tapCount};
        const auto target = a->target;
        dispatch(target, id);
        std::erase_if(_touches, [id](const Active& t) { return t.touch.id == id; });
        return;
    }
    case TouchPhase::Hover: {
        if (a != nullptr && a->touch.phase != TouchPhase::Hover) return; // pressed: moves come as Moved
        const auto now = hit(g.x, g.y);
        if (a == nullptr) {
            _touches.push_back(Active{Touch{id, TouchPhase::Hover, g.x, g.y, g.x, g.y, 0, timestamp, nullptr}, now});
            dispatch(now, id);
            return;
        }
        const auto before = a->target;
        moveTouch(a->touch, g, timestamp);
        a->target = now;
        // Compares ownership without locking, so it works for expired and empty pointers too; two
        // are the same when neither orders before the other.
        const bool changed = before.owner_before(now) || now.owner_before(before);
        if (changed) dispatch(before, id); // the old target sees a touch that is no longer its own
        dispatch(now, id);
        return;
    }
    }
}

void TouchProcessor::cancelAll(double timestamp) {
    // Ids are gathered first because listeners may change the list during the loop; each is then
    // looked up afresh. Hover records stay.
    std::vector<int> ids;
    for (const auto& a : _touches) {
        if (a.touch.phase != TouchPhase::Hover) ids.push_back(a.touch.id);
    }
    for (int id : ids) {
        Active* a = find(id);
        if (a == nullptr) continue;
        a->touch.phase = TouchPhase::Ended;
        a->touch.timestamp = timestamp;
        const auto target = a->target;
        dispatch(target, id);
        std::erase_if(_touches, [id](const Active& t) { return t.touch.id == id; });
    }
}

} // namespace wsp
