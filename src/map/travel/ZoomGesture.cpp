/*
 * Follows the first two touches that have not ended and compares their squared distance with that
 * of the previous event.
 */
#include "map/travel/ZoomGesture.h"

#include "platform/input/TouchEvent.h"

namespace wsp {

bool ZoomGesture::update(const TouchEvent& event) {
    const Touch* first = nullptr;
    const Touch* second = nullptr;
    for (const Touch& touch : event.touches()) {
        if (touch.phase == TouchPhase::Ended) continue;
        if (first == nullptr) {
            first = &touch;
        } else {
            second = &touch;
            break;
        }
    }
    if (second == nullptr) {
        // Forgets the pinch, so the next one starts from its own distance.
        _zooming = false;
        return false;
    }
    const double dx = first->globalX - second->globalX;
    const double dy = first->globalY - second->globalY;
    const double distance = dx * dx + dy * dy;
    if (!_zooming) {
        _zooming = true;
        _previousDistance = distance;
    }
    // Fingers 100 apart and then 110 give 12100 / 10000 = 1.21, the square of 1.1.
    scaleDelta = _previousDistance > 0 ? distance / _previousDistance : 1;
    _previousDistance = distance;
    return true;
}

} // namespace wsp
