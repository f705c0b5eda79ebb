#pragma once

namespace wsp {

// Announced by the component manager for every component it shows or hides; the payload
// is a record whose `name` is the component's key.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct ComponentManagerEvent {
    ComponentManagerEvent() = delete;

    static constexpr char COMPONENT_SHOW[] = "componentShow";
    static constexpr char COMPONENT_HIDE[] = "componentHide";
};

} // namespace wsp
