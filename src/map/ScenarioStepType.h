/*
 * Names the scenario step types as text constants and tests whether a given text is one of them.
 * ALL repeats the constants by hand and is the list that isKnown walks, so a constant missing from
 * it counts as unknown.
 */
#pragma once

#include <array>
#include <string_view>

namespace wsp {

// The sixteen scenario step types. A step of any other type does nothing.
struct ScenarioStepType {
    static constexpr char SHOW_DIALOG[] = "show_dialog";
    static constexpr char SHOW_RANDOM_DIALOG[] = "show_random_dialog";
    static constexpr char REPAIR_MAP_ITEM[] = "repair_map_item";
    static constexpr char CHARACTER_ACTION[] = "character_action";
    static constexpr char MOVE_CAMERA_ON_ITEM[] = "move_camera_on_item";
    static constexpr char MOVE_CAMERA_ON_POINT[] = "move_camera_on_point";
    static constexpr char MOVE_CAMERA_NO_BORDERS[] = "move_camera_no_borders";
    static constexpr char CHANGE_MAP[] = "change_map";
    static constexpr char UNLOCK_MAP[] = "unlock_map";
    static constexpr char PLAY_ANIMATION[] = "play_animation";
    static constexpr char ZOOM[] = "zoom";
    static constexpr char SHOW_TEXT[] = "show_text";
    static constexpr char MOVIE[] = "movie";
    static constexpr char SOMETIMES_LATER[] = "sometimes_later";
    static constexpr char UPDATE_EVENT_OBJECT[] = "update_event_object";
    static constexpr char COPY_CHOICE[] = "copy_choice";

    // The size is written out: a seventeenth entry does not compile until it is raised, while a
    // size larger than the list leaves empty views at the end, and isKnown would then accept an
    // empty type.
    static constexpr std::array<std::string_view, 16> ALL = {
        SHOW_DIALOG,  SHOW_RANDOM_DIALOG, REPAIR_MAP_ITEM, CHARACTER_ACTION, MOVE_CAMERA_ON_ITEM, MOVE_CAMERA_ON_POINT,
        MOVE_CAMERA_NO_BORDERS, CHANGE_MAP, UNLOCK_MAP, PLAY_ANIMATION, ZOOM, SHOW_TEXT, MOVIE, SOMETIMES_LATER,
        UPDATE_EVENT_OBJECT, COPY_CHOICE};

    // Compares the characters, case included: "zoom" is known, "Zoom" is not.
    static bool isKnown(std::string_view type) {
        for (std::string_view known : ALL) {
            if (known == type) return true;
        }
        return false;
    }
};

} // namespace wsp
