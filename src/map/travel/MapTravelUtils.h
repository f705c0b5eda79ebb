#pragma once

namespace wsp {

class MapCharacterStatePrototype;

// Shared reckonings of the map screen.
class MapTravelUtils {
public:
    // Seconds a character needs for its whole route, the last point's idle time included. A leg
    // ending at a point whose speed is not above 0 (or not a number) takes no time, as the view
    // walks such a leg at once.
    static double calculateCharacterRouteTime(const MapCharacterStatePrototype& character);
};

} // namespace wsp
