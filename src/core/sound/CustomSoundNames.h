/*
 * Gives code fixed names for sound ids, so that call sites do not repeat string literals.
 * SoundManager looks sounds up by these strings, and it derives its own ids from the configured
 * URLs by dropping folder and extension, so a value here has to equal a file name's stem exactly,
 * case included.
 */
#pragma once

namespace wsp {

// The sound ids that code names.
struct CustomSoundNames {
    CustomSoundNames() = delete;
    static constexpr const char* AMBIENT = "ambient";
    static constexpr const char* BOOK_OPEN = "book_open";
    static constexpr const char* BOOK_CLOSE = "book_close";
    // The string decides which sound plays, not the constant's name: a URL ending in "/tap.mp3" is
    // stored as "tap" and is found through this constant.
    static constexpr const char* BUTTON_CLICK = "tap";
    static constexpr const char* DECOR_APPLY = "decor_apply";
    static constexpr const char* DECOR_SELECT = "decor_select";
    static constexpr const char* GAME_FIELD_MUSIC_1 = "flitterwing_gameplay_1_final";
    static constexpr const char* GAME_FIELD_MUSIC_2 = "flitterwing_gameplay_2_final";
    static constexpr const char* LOSE = "lose";
    static constexpr const char* MAP_BACKGROUND_MUSIC = "flitterwing_menu_final";
    static constexpr const char* OPEN_WINDOW = "window";
    static constexpr const char* STAR_USE = "star_use";
    static constexpr const char* PROGRESS_BAR = "progress_bar";
    static constexpr const char* WIN = "victory";
    static constexpr const char* FLY_IN = "fly_in";
    static constexpr const char* FLY_OUT = "fly_out";
    static constexpr const char* GOAL_TICK = "goal_tick";
    static constexpr const char* GOAL_TICK_START_LEVEL = "goal_tick_start_level";
    static constexpr const char* AFTER_GOAL_TICK = "after_goal_tick";
    static constexpr const char* MATCH_FLY = "match_fly";
    static constexpr const char* WIZARD_COME_IN = "character_appear";
    static constexpr const char* WIZARD_MOVE = "character_move";
    static constexpr const char* WIZARD_CAST = "character_cast";
    static constexpr const char* REPAIR_OBJECT = "map_object_transform";
    static constexpr const char* ADD_STAR = "star_add";
    // COUNT_FLY and CRYSTAL_FLYGHT are the ids SoundManager's constructor gives a minimum gap.
    static constexpr const char* COUNT_FLY = "count_fly";
    static constexpr const char* CRYSTAL_FLYGHT = "crystal_flyght";
};

} // namespace wsp
