#pragma once

namespace wsp {

// The character shown above the out-of-moves window: show it, and change its idle animation.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct CharacterAboveWindowEvent {
    CharacterAboveWindowEvent() = delete;

    static constexpr char EVENT_SHOW_CHARACTER[] = "showcharabovewin";
    static constexpr char EVENT_CHANGE_IDLE_ANIM[] = "changeaboveidleanim";
};

} // namespace wsp
