/*
 * Computes the derived part of a level's settings: the constructor creates the named target
 * points, and init works out the size multiples, area and pixel rectangle from a width and height.
 * Both size checks run before init writes a field, so a rejected size leaves the previous board's
 * values whole.
 */
#include "board/GamePrototypeConfig.h"

#include "board/BoardDataError.h"

#include <string>

namespace wsp {

namespace {

// Rune words hold a board index in 24 bits, so no board may be larger than that.
constexpr int64_t kMaxFieldArea = int64_t{1} << 24;

} // namespace

GamePrototypeConfig::GamePrototypeConfig()
{
    // Colour goals 1 to 7, then one counter per other goal type; type 6 has no counter.
    for (int colour = 1; colour <= 7; ++colour) {
        targetPoints["Target" + std::to_string(colour) + "_type1"] = Point{};
    }
    // Colour and type goals can share a number without clashing: "Target3_type1" and
    // "Target3_type3" are separate entries.
    for (int type = 2; type <= 22; ++type) {
        if (type != 6) {
            targetPoints["Target" + std::to_string(type) + "_type" + std::to_string(type)] = Point{};
        }
    }
}

void GamePrototypeConfig::init(int32_t width, int32_t height)
{
    if (width < 1 || height < 1) {
        throw BoardDataError("level size " + std::to_string(width) + " x " + std::to_string(height) +
                             ": width and height must be at least 1");
    }
    // The product is widened first because 65536 x 65536 would wrap to 0 in 32 bits and pass. Past
    // this check, nine times either side fits int32_t.
    if (int64_t{width} * height > kMaxFieldArea) {
        throw BoardDataError("level size " + std::to_string(width) + " x " + std::to_string(height) +
                             ": more than " + std::to_string(kMaxFieldArea) + " positions");
    }
    FIELD_WIDTH_CELLS = width;
    FIELD_HEIGHT_CELLS = height;
    FIELD_WIDTH_CELLS_2 = 2 * width;
    FIELD_WIDTH_CELLS_3 = 3 * width;
    FIELD_WIDTH_CELLS_4 = 4 * width;
    FIELD_WIDTH_CELLS_5 = 5 * width;
    FIELD_WIDTH_CELLS_6 = 6 * width;
    FIELD_WIDTH_CELLS_7 = 7 * width;
    FIELD_WIDTH_CELLS_8 = 8 * width;
    FIELD_WIDTH_CELLS_9 = 9 * width;
    FIELD_HEIGHT_CELLS_2 = 2 * height;
    FIELD_HEIGHT_CELLS_3 = 3 * height;
    FIELD_HEIGHT_CELLS_4 = 4 * height;
    FIELD_HEIGHT_CELLS_5 = 5 * height;
    FIELD_HEIGHT_CELLS_6 = 6 * height;
    FIELD_HEIGHT_CELLS_7 = 7 * height;
    FIELD_HEIGHT_CELLS_8 = 8 * height;
    FIELD_HEIGHT_CELLS_9 = 9 * height;
    FIELD_AREA = width * height;
    // Uses the cell size held at this moment, so set CELL_WIDTH and CELL_HEIGHT before init.
    GAME_FIELD = Rectangle{0, 0, width * CELL_WIDTH, height * CELL_HEIGHT};
}

} // namespace wsp
