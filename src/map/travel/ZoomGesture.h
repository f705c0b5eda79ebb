#pragma once

namespace wsp {

class TouchEvent;

// The map's two-finger pinch tracker. Each event reports the ratio of the squared finger distances
// of this event and the one before; the first event of a pinch reports 1. A pinch whose fingers
// were on one point has no previous distance to divide by: it reports 1, so the map's scale stays
// finite.
class ZoomGesture {
public:
    // True while a pinch goes on; the factor is then in scaleDelta.
    bool update(const TouchEvent& event);

    double scaleDelta = 1;

private:
    bool _zooming = false;
    double _previousDistance = 0;
};

} // namespace wsp
