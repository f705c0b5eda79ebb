#pragma once

namespace wsp {

// Lockers of the window queue that the map adds to the platform's "gamescene": the map screen
// sets "eventMap" while an event map is loaded; "scenario" is named as a pausing locker only.
struct CustomQueueLockers {
    static constexpr char LOCKER_EVENT_MAP[] = "eventMap";
    static constexpr char LOCKER_SCENARIO[] = "scenario";
};

} // namespace wsp
