#pragma once

#include "board/BoardMask.h"
#include "board/GamePrototypeConfig.h"

#include <cstdint>
#include <vector>

namespace wsp {

// Finds every chip that is part of a match: a 2 x 2 square of one colour, or a run of three or more
// of one colour in a row or a column. Only chips that take part in colour matching and have a
// colour count; the cells under them are not consulted.
//
// The output is append-only and keeps each index once, in a fixed order (per start index: its
// square, its row run then the start, its column run then the start). "Already in the list" is
// answered from a mark table owned by the searcher instead of a linear search, which keeps a search
// linear in the board size and allocation-free once the table has the board's size. On boards of up
// to 128 positions the positions that start a square or a run are found first with bit masks, and
// only those are walked.
class MatchSearcher {
public:
    explicit MatchSearcher(const GamePrototypeConfig& config);

    // Appends the matched positions of field to result; entries already in result stay and are not
    // repeated. Throws BoardDataError when field does not hold one word per board position.
    void find(const std::vector<uint32_t>& field, std::vector<int32_t>& result);

private:
    int addToResult(int32_t index, std::vector<int32_t>& result);
    // Sizes the colour table's tail and the column mask for the board; nothing for the same board.
    void prepareMasks(int32_t width, int32_t area);

    const GamePrototypeConfig* m_config;
    std::vector<uint8_t> m_inResult;
    using Mask = BoardMask;

    // Each position's matching colour, 0 for one that takes no part (empty, colourless or a chip
    // that does not match by colour); on boards of up to 128 positions followed by a zero tail.
    std::vector<uint8_t> m_colours;
    // The board the tail and the column mask were made for.
    int32_t m_maskWidth = 0;
    int32_t m_maskArea = 0;
    // Positions that have a right neighbour in their row.
    Mask m_notLastColumn = 0;
};

} // namespace wsp
