#pragma once

// Boards written as text for the tests: one string per row, '1'-'7' a plain chip of that colour,
// '.' no chip. Special chips are put in afterwards with chipOf().

#include "board/BitwiseMasks.h"
#include "board/GamePrototypeConfig.h"

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace wsp::test {

struct TextBoard {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> chips;
    int32_t at(int32_t x, int32_t y) const { return y * width + x; }
};

inline TextBoard parseBoard(std::initializer_list<std::string_view> rows)
{
    TextBoard board;
    board.height = static_cast<int32_t>(rows.size());
    for (std::string_view row : rows) {
        if (board.width == 0) {
            board.width = static_cast<int32_t>(row.size());
        } else if (static_cast<int32_t>(row.size()) != board.width) {
            throw std::invalid_argument("rows of different widths");
        }
        for (char c : row) {
            board.chips.push_back(c >= '1' && c <= '7' ? static_cast<uint32_t>(c - '0') : 0u);
        }
    }
    return board;
}

inline uint32_t chipOf(uint32_t color, uint32_t specialType = 0, uint32_t rope = 0, uint32_t additionalData = 0)
{
    return BitwiseMasks::getChipFromComponents(color, specialType, 0, rope, 0, false, additionalData);
}

} // namespace wsp::test
