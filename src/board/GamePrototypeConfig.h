#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace wsp {

// The board settings of one running level: its size, the cell size in pixels, feature switches,
// animation timings, the shuffle limit and the screen points collected items fly to.
//
// Each engine (and each presentation) owns its own record instead of sharing one process-wide
// table, so several boards can run side by side on several threads. Fields are plain public
// members because the host writes them by name.
class GamePrototypeConfig {
public:
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Rectangle {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        bool operator==(const Rectangle&) const = default;
    };

    GamePrototypeConfig();

    // Sets the board size of a level. Throws BoardDataError for a size no board can have.
    void init(int32_t width, int32_t height);

    // Board size. Until the first init the board is the nine by nine that GAME_FIELD describes.
    int32_t FIELD_WIDTH_CELLS = 9;
    int32_t FIELD_HEIGHT_CELLS = 9;
    int32_t FIELD_WIDTH_CELLS_2 = 18, FIELD_WIDTH_CELLS_3 = 27, FIELD_WIDTH_CELLS_4 = 36, FIELD_WIDTH_CELLS_5 = 45,
            FIELD_WIDTH_CELLS_6 = 54, FIELD_WIDTH_CELLS_7 = 63, FIELD_WIDTH_CELLS_8 = 72, FIELD_WIDTH_CELLS_9 = 81;
    int32_t FIELD_HEIGHT_CELLS_2 = 18, FIELD_HEIGHT_CELLS_3 = 27, FIELD_HEIGHT_CELLS_4 = 36, FIELD_HEIGHT_CELLS_5 = 45,
            FIELD_HEIGHT_CELLS_6 = 54, FIELD_HEIGHT_CELLS_7 = 63, FIELD_HEIGHT_CELLS_8 = 72, FIELD_HEIGHT_CELLS_9 = 81;
    int32_t FIELD_AREA = 81;
    int32_t CELL_WIDTH = 70;
    int32_t CELL_HEIGHT = 70;
    Rectangle GAME_FIELD{0, 0, 630, 630};

    // Switches. The worker-mode switch is left out: the engine always runs on the caller's thread.
    bool SUPPORT_SHAREABLE_BYTEARRAYS = false;
    bool SHOW_EFFECTIVE_MATCH = true;
    bool SHOW_FROG_PRE_ANIMATION = false;
    bool SHOW_SMART_HINTS = true;
    bool SHOW_GOALS_HINTS = false;
    bool SHOW_COLLECT_STAR = false;
    bool HAS_BORDERS = true;
    bool deprecateChipRotation = false;

    // Timings in seconds, and the shuffle limit.
    double SWAP_ANIMATION_TIME = 0.2;
    double HINT_ANIMATION_TIME = 0.5;
    double SHUFFLE_ANIMATION_TIME = 2;
    int32_t SHUFFLE_LIMIT = 1000;
    double WAIT_UNTIL_HINT = 5;
    double START_SPLASH_DURATION = 4.2;
    double START_BOOSTERS_IN_DELAY = 0.4;
    double START_BOOSTERS_ANIMATION_DELAY = 1;
    double CHIP_ANIMATION_SPEED = 0.4;
    double DELAY_BETWEEN_COLLECT_FX = 0.05;
    double COLLECT_SUPERCHIP_ANIMATION_TIME = 0.3;
    double COLLECT_ANIMATION_TIME = 1;
    double COLLECT_CASH_ANIMATION_TIME = 0.6;
    double COLLECT_RUNE_ADDITIONAL_ANIMATION_TIME = 0.7;
    double GOAL_FLY_ANIMATION_TIME = 0.3;
    double OWL_ANIMATION_TIME = 1.5;
    double BOMB_ANIMATION_TIME = 0.3;
    double LINEAR_BOMB_ANIMATION_TIME = 1;
    double MULTICHIP_ANIMATION_TIME = 1;
    double PRE_MAGIC_TIME_DELAY = 6.5;
    double POST_MAGIC_TIME_DELAY = 4;
    double MAGIC_TIME_ANIMATION_TIME = 0.5;
    double MAGIC_TIME_END_DURATION = 0.3;
    double FALL_ANIMATION_TIME = 0.45;
    double FALL_MINIMAL_SPEED = 5;
    double FALL_MAXIMAL_SPEED = 13;
    double FALL_DELAY_BETWEEN_CHIPS = 0.01;
    double FLYOUT_ANIMATION_START_SPEED = 0.2;
    double CHIP_IDLE_MINIMAL_DELAY = 5;
    double CHIP_IDLE_RANDOM_DELAY = 15;
    static constexpr double BOOSTER_FLY_TIME = 1.2;

    // Where collected items fly, one entry per goal counter ("Target1_type1" ... "Target22_type22").
    // Found by any text without building a string: the engine looks one up per collected chip.
    std::map<std::string, Point, std::less<>> targetPoints;
    Point magicFromPoint;
    Point cashPoint;
    Point movesPoint;
};

} // namespace wsp
