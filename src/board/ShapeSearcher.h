#pragma once

#include "board/BoardMask.h"
#include "board/GamePrototypeConfig.h"
#include "board/StatesResultData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {

// Finds the special-chip shapes among a turn's matched positions and resolves their overlaps, so
// every chip belongs to at most one accepted shape: larger kinds first (line of five, T, L, plus,
// line of four, square), then the lower anchor, then the earlier orientation.
//
// On boards of up to 128 positions each colour's shape chips are one bit mask, and an orientation
// is the mask shifted by each of its offsets and and-ed together: every anchor of every kind at
// once, instead of a test per anchor, kind and orientation. Bigger boards try each matched anchor.
//
// DEPRECATED_SHAPES (kinds a level switches off) belongs to this object, one per engine, so that
// engines running side by side never see each other's level settings.
class ShapeSearcher {
public:
    static constexpr std::string_view I_5 = "I_5 shape";
    static constexpr std::string_view T = "T shape";
    static constexpr std::string_view L = "L shape";
    static constexpr std::string_view PLUS = "Plus shape";
    static constexpr std::string_view I_4 = "I_4 shape";
    static constexpr std::string_view CUBE = "Cube shape";
    static constexpr std::string_view AVAILABLE_SEARCHERS = "available_searchers";

    explicit ShapeSearcher(const GamePrototypeConfig& config);

    // Fills the six shape lists, shapesIndexes and shapesCounter of result from its matchResults.
    // Throws BoardDataError when field does not hold one word per board position.
    void find(const std::vector<uint32_t>& field, StatesResultData& result);

    // Gives the search's tables their room for a board of area positions, so a level's first turn
    // does not grow them; run when the level's board size is known.
    void prepare(int32_t area);

    // Switches every kind on again; run when the level ends.
    void destroy() { DEPRECATED_SHAPES.clear(); }

    // Shape name to true when the level switches that kind off.
    std::map<std::string, bool, std::less<>> DEPRECATED_SHAPES;

private:
    using Mask = BoardMask;
    // Every kind's orientations, one after the other in kind order.
    static constexpr std::size_t ORIENTATION_COUNT = 14;

    bool isOff(std::string_view name) const;
    void resolve(std::vector<Shape>& shapes, StatesResultData& result);
    // The search on boards of more than 128 positions: every kind's searcher at every matched anchor.
    void findEach(const std::vector<uint32_t>& field, StatesResultData& result);
    // The search on boards of up to 128 positions, on one bit mask per colour.
    void findMasked(const std::vector<uint32_t>& field, StatesResultData& result);
    // Where each orientation fits on the board; nothing for the same board.
    void prepareMasks(int32_t width, int32_t height);

    const GamePrototypeConfig* m_config;
    // The turn's matched positions, one bit each.
    std::vector<uint64_t> m_matched;
    std::vector<uint8_t> m_claimed;
    // Per position, the colour it may make a shape of (0 for none), with a zero tail a block long.
    std::vector<uint8_t> m_colours;
    // The board the fit masks were made for, and per orientation the anchors it fits at.
    int32_t m_maskWidth = 0;
    int32_t m_maskHeight = 0;
    std::array<Mask, ORIENTATION_COUNT> m_fits{};
};

} // namespace wsp
