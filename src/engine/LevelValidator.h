#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

namespace wsp {

// Checks a level object before the engine reads any of it. Level files come from outside (data
// updates can replace them), so every key the reading walks is checked for its form and range:
// the per-position lists have one entry per board position, indexes lie on the board, runes fit
// inside it, the colour basket gets at least one colour, goal types are known, and every moving-
// platform script is played out until it repeats, alone and with the others, so no platform can
// leave the board, sink a cell that is not water or run over another one in the middle of a turn.
// A level that fails is refused with a BoardDataError naming the key and the index; nothing is
// half read.
//
// The basket of one level is capped (MAX_BASKET_ENTRIES) because it holds one entry per unit of
// weight: a weight of a billion must not cost gigabytes.
class LevelValidator {
public:
    static constexpr int32_t MAX_BASKET_ENTRIES = 10000;
    // The hint record lists every possible move with the cells it matches, up to 104 entries a
    // position measured (two colours in diagonal stripes, the longest found). At 128 a position
    // it must fit the 32767 elements of one record: 255 positions.
    static constexpr int64_t MAX_POSITIONS = 32767 / 128;
    static constexpr int MAX_DEPTH = 32;
    // The narrowest and lowest board: a match needs three in a row.
    static constexpr int64_t MIN_SIDE = 3;
    // A level file is a few kilobytes; this is a hundred times the largest.
    static constexpr uint64_t MAX_FILE_BYTES = 1024 * 1024;

    // Throws BoardDataError for a level the engine cannot read.
    static void validate(const nlohmann::json& level);

    // Parses level text; throws BoardDataError for text that is no JSON or nests deeper than
    // MAX_DEPTH, which no level does.
    static nlohmann::json parse(std::string_view text);

    // The width and height of a size text "<width>x<height>" of the "runes" list, or false.
    static bool parseRuneSize(std::string_view text, uint32_t& width, uint32_t& height);
};

} // namespace wsp
