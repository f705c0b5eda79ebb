/*
 * Adds up a character's route time: the idle time at each point plus the walk along each leg.
 */
#include "map/travel/MapTravelUtils.h"

#include <cmath>

#include "map/MapCharacterStatePrototype.h"
#include "map/MovingDecorRoutePoint.h"

namespace wsp {

double MapTravelUtils::calculateCharacterRouteTime(const MapCharacterStatePrototype& character) {
    const auto& points = character.m_routePoints();
    if (points.empty()) return 0;
    double time = points.front()->m_idleTime();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const MovingDecorRoutePoint& from = *points[i - 1];
        const MovingDecorRoutePoint& to = *points[i];
        time += to.m_idleTime();
        const double speed = to.m_walkSpeed();
        if (speed > 0) {
            // The speed of the point walked to counts: 300 units at speed 5 add 300 / 5 / 60 = 1
            // second.
            time += std::hypot(double(to.m_x() - from.m_x()), double(to.m_y() - from.m_y())) / speed / 60;
        }
    }
    return time;
}

} // namespace wsp
