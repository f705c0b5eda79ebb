/*
 * Gathers the text keys of windows, screens and buttons as compile-time constants, so that code
 * refers to one spelling. The constants are char arrays: == between two of them compares
 * addresses, so wrap one in std::string_view to compare text. Tutorial triggers match a shown
 * component's name exactly, so a changed key no longer matches trigger data holding the old text.
 */
#pragma once

namespace wsp {

// The keys of the map game's windows and screens.
struct CustomComponentNames {
    static constexpr char MAP_TRAVEL_COMPONENT[] = "component_map_travel";
    static constexpr char COMPONENT_MORE_STARS[] = "component_more_stars";
    // The text does not follow the constant's name here, nor for COMPONENT_STARS and
    // COMPONENT_MOVIE, so don't derive one from the other.
    static constexpr char COMPONENT_MAP_PLAY_BTN[] = "component_main_play";
    static constexpr char COMPONENT_STARS[] = "component_main_star";
    static constexpr char COMPONENT_MAGIC_TIME[] = "component_magic_time";
    static constexpr char COMPONENT_SPLASH_END[] = "component_splash_end";
    static constexpr char COMPONENT_ORGANIZER[] = "component_organizer";
    // Both tab keys begin with the whole organizer key, so a prefix test for "component_organizer"
    // would accept them too.
    static constexpr char COMPONENT_ORGANIZER_TAB_QUESTS[] = "component_organizer_tab_quests";
    static constexpr char COMPONENT_ORGANIZER_TAB_CHARACTERS[] = "component_organizer_tab_characters";
    static constexpr char COMPONENT_CINEMA[] = "component_cinema";
    static constexpr char COMPONENT_DIALOG[] = "component_dialog";
    static constexpr char COMPONENT_DECOR_CHOICE[] = "component_decor_choice";
    static constexpr char COMPONENT_MOVIE[] = "component_animation_movie";
    static constexpr char COMPONENT_CHEAT_PANEL[] = "component_cheat_panel";
    // The wheel's own key is the beginning of this one; compare whole keys to tell button from
    // window.
    static constexpr char COMPONENT_WHEEL_OF_FORTUNE_BTN[] = "component_wheel_of_fortune_button";
    static constexpr char COMPONENT_WHEEL_OF_FORTUNE[] = "component_wheel_of_fortune";
    static constexpr char COMPONENT_WHEEL_HINT[] = "component_wheel_hint";
    static constexpr char COMPONENT_START_BOOSTERS[] = "component_start_boosters";
    static constexpr char COMPONENT_NEW_START_BOOSTERS[] = "component_new_start_boosters";
    // Singular "event" here but plural "events" in the next key.
    static constexpr char COMPONENT_EVENT_MAP_BUTTONS[] = "component_event_map_buttons";
    static constexpr char COMPONENT_EVENTS_PANEL[] = "component_events_panel";
    static constexpr char COMPONENT_EVENT_HELP[] = "component_event_help";
    static constexpr char COMPONENT_EVENT_START[] = "component_event_start";
    static constexpr char COMPONENT_EVENT_RULER_WINDOW[] = "component_event_ruler_window";
    static constexpr char COMPONENT_EVENT_SAFE_WINDOW[] = "component_event_safe_window";
    static constexpr char COMPONENT_EVENT_LEVELCAP_WINDOW[] = "component_event_levelcap_window";
    static constexpr char COMPONENT_EVENT_END[] = "component_event_end";
    static constexpr char COMPONENT_EVENT_GET_LIVES[] = "component_event_get_lives";
    static constexpr char COMPONENT_EVENT_LIVES[] = "component_event_lives";
    static constexpr char COMPONENT_LETTER[] = "component_letter";
};

} // namespace wsp
