#pragma once

namespace wsp {

// Layout pieces of the map's screens that viewers build by name. The notification pop-up's key
// begins with "component_" although it names a control.
struct CustomControlNames {
    static constexpr char CONTROL_ORGANIZER[] = "control_organizer";
    static constexpr char CONTROL_ORGANIZER_CHARACTER[] = "control_organizer_character";
    static constexpr char CONTROL_NOTIFICATION[] = "component_organizer_popup";
    static constexpr char CONTROL_REWARD[] = "control_reward";
    static constexpr char CONTROL_EVENT_BUTTON[] = "control_event_button";
    static constexpr char CONTROL_EVENT_RULER[] = "control_event_ruler";
    static constexpr char CONTROL_EVENT_RULER_MARK[] = "control_event_ruler_mark";
};

} // namespace wsp
