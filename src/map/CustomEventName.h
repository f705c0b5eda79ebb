#pragma once

namespace wsp {

// Events of the map's screens: an event button tapped on the events panel, with the event's ident.
struct CustomEventName {
    static constexpr char EVENT_BTN_CLICK[] = "event_btn_click";
};

} // namespace wsp
