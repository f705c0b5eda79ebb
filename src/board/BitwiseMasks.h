#pragma once

#include <cassert>
#include <cstdint>

namespace wsp {

// Accessors of the three packed 32-bit words of a board: the cell word (what a position is), the
// chip word (what lies on it, 0 for nothing) and the rune word (which rune covers it). The bit
// layout is shared with level files and the command log, so positions and widths must not move.
//
// Every setter and packing function masks its value to the field's width, so a counter that runs
// out of range can never spill into the neighbouring field; debug builds assert instead, because an
// out-of-range value is always a caller bug.
struct BitwiseMasks {
    static constexpr uint32_t CELL_TYPE_0 = 0;
    static constexpr uint32_t CELL_TYPE_1 = 1;
    static constexpr uint32_t CELL_TYPE_2 = 2;
    static constexpr uint32_t CELL_TYPE_3 = 3;
    static constexpr uint32_t CELL_TYPE_4 = 4;
    static constexpr uint32_t CELL_TYPE_5 = 5;

    static constexpr uint32_t COLOR_7 = 7;

    // Special types; the names carry the value in hexadecimal.
    static constexpr uint32_t SPEC_TYPE_1 = 1;
    static constexpr uint32_t SPEC_TYPE_2 = 2;
    static constexpr uint32_t SPEC_TYPE_3 = 3;
    static constexpr uint32_t SPEC_TYPE_4 = 4;
    static constexpr uint32_t SPEC_TYPE_5 = 5;
    static constexpr uint32_t SPEC_TYPE_6 = 6;
    static constexpr uint32_t SPEC_TYPE_7 = 7;
    static constexpr uint32_t SPEC_TYPE_8 = 8;
    static constexpr uint32_t SPEC_TYPE_13 = 19;
    static constexpr uint32_t SPEC_TYPE_14 = 20;
    static constexpr uint32_t SPEC_TYPE_15 = 21;
    static constexpr uint32_t SPEC_TYPE_16 = 22;
    static constexpr uint32_t SPEC_TYPE_17 = 23;
    static constexpr uint32_t SPEC_TYPE_18 = 24;
    static constexpr uint32_t SPEC_TYPE_19 = 25;
    static constexpr uint32_t SPEC_TYPE_1A = 26;
    static constexpr uint32_t SPEC_TYPE_1B = 27;
    static constexpr uint32_t SPEC_TYPE_1C = 28;
    static constexpr uint32_t SPEC_TYPE_1D = 29;
    static constexpr uint32_t SPEC_TYPE_1E = 30;
    static constexpr uint32_t SPEC_TYPE_1F = 31;

    // ---- cell word ----

    static constexpr uint32_t getCellType(uint32_t cell) { return get(cell, 0, 5); }
    static constexpr uint32_t setCellType(uint32_t cell, uint32_t type) { return set(cell, 0, 5, type); }
    static constexpr bool isEmptyCell(uint32_t cell) { return getCellType(cell) == CELL_TYPE_0; }
    static constexpr bool isSimpleCell(uint32_t cell) { return getCellType(cell) == CELL_TYPE_1; }
    // A generator under layers is dormant until its last layer is gone.
    static constexpr bool isGenerator(uint32_t cell)
    {
        return getCellBlockCount(cell) == 0 && get(cell, 5, 1) != 0;
    }
    static constexpr int32_t getCellBlockCount(uint32_t cell) { return static_cast<int32_t>(get(cell, 6, 3)); }
    // The last layer gone leaves a simple cell; every other field, the colour-wall colour included, stays.
    static constexpr uint32_t setCellBlockCount(uint32_t cell, int32_t count)
    {
        assert(count >= 0 && count <= 7);
        const uint32_t word = set(cell, 6, 3, static_cast<uint32_t>(count));
        return getCellBlockCount(word) == 0 ? setCellType(word, CELL_TYPE_1) : word;
    }
    static constexpr bool isCellGoal(uint32_t cell) { return get(cell, 9, 1) != 0; }
    static constexpr uint32_t setIsCellGoal(uint32_t cell, bool isGoal) { return set(cell, 9, 1, isGoal ? 1 : 0); }
    static constexpr uint32_t getCellGlassCounter(uint32_t cell) { return get(cell, 10, 2); }
    static constexpr uint32_t setCellGlassCounter(uint32_t cell, uint32_t count) { return set(cell, 10, 2, count); }
    static constexpr uint32_t getCellExitForType(uint32_t cell) { return get(cell, 12, 5); }
    static constexpr uint32_t setCellExitForType(uint32_t cell, uint32_t type) { return set(cell, 12, 5, type); }
    static constexpr uint32_t getCellSpecGeneratorType(uint32_t cell) { return get(cell, 17, 5); }
    static constexpr uint32_t getCellSpecGeneratorDirection(uint32_t cell) { return get(cell, 22, 2); }
    static constexpr bool getCellHasWater(uint32_t cell) { return get(cell, 24, 1) != 0; }
    static constexpr uint32_t setCellHasWater(uint32_t cell, bool hasWater)
    {
        return set(cell, 24, 1, hasWater ? 1 : 0);
    }
    static constexpr bool isCellMovePlatform(uint32_t cell) { return get(cell, 25, 1) != 0; }
    static constexpr bool isCellWaterForMovePlatform(uint32_t cell) { return get(cell, 26, 1) != 0; }
    // The colour-wall colour, 0 on a plain wall.
    static constexpr uint32_t getCellAdditionalData(uint32_t cell) { return get(cell, 27, 3); }
    static constexpr bool getCellHasFluff(uint32_t cell) { return get(cell, 30, 1) != 0; }
    static constexpr uint32_t setCellHasFluff(uint32_t cell, bool has) { return set(cell, 30, 1, has ? 1 : 0); }

    static constexpr uint32_t getCellByComponents(uint32_t type, bool isGenerator, int32_t blockCounter, bool isGoal,
                                                  uint32_t glassCounter, uint32_t exitForType,
                                                  bool isCellMovePlatform)
    {
        assert(blockCounter >= 0 && blockCounter <= 7);
        return field(type, 0, 5) | field(isGenerator ? 1 : 0, 5, 1) |
               field(static_cast<uint32_t>(blockCounter), 6, 3) | field(isGoal ? 1 : 0, 9, 1) |
               field(glassCounter, 10, 2) | field(exitForType, 12, 5) | field(isCellMovePlatform ? 1 : 0, 25, 1);
    }

    // ---- chip word ----

    static constexpr uint32_t getChipColor(uint32_t data) { return get(data, 0, 5); }
    static constexpr uint32_t setChipColor(uint32_t data, uint32_t color) { return set(data, 0, 5, color); }
    static constexpr uint32_t getChipSpecialType(uint32_t data) { return get(data, 5, 5); }
    static constexpr uint32_t getChipOrientation(uint32_t data) { return get(data, 10, 2); }
    static constexpr uint32_t getChipBlockCounter(uint32_t data) { return get(data, 12, 3); }
    static constexpr uint32_t setChipBlockCounter(uint32_t data, uint32_t counter) { return set(data, 12, 3, counter); }
    static constexpr uint32_t getChipCounter(uint32_t data) { return get(data, 15, 5); }
    static constexpr uint32_t setChipCounter(uint32_t data, uint32_t counter) { return set(data, 15, 5, counter); }
    static constexpr bool isChipGoal(uint32_t data) { return get(data, 20, 1) != 0; }
    static constexpr uint32_t getAdditionalData(uint32_t data) { return get(data, 21, 3); }
    static constexpr uint32_t setAdditionalData(uint32_t data, uint32_t addData) { return set(data, 21, 3, addData); }
    static constexpr bool deprecateAutGenerateChip(uint32_t chip) { return get(chip, 24, 1) != 0; }

    static constexpr uint32_t getChipFromComponents(uint32_t color, uint32_t specialType, uint32_t orientation,
                                                    uint32_t blockCounter, uint32_t counter, bool isGoal,
                                                    uint32_t additionalData)
    {
        return field(color, 0, 5) | field(specialType, 5, 5) | field(orientation, 10, 2) |
               field(blockCounter, 12, 3) | field(counter, 15, 5) | field(isGoal ? 1 : 0, 20, 1) |
               field(additionalData, 21, 3);
    }

    static constexpr bool isSpecial(uint32_t chip) { return getChipSpecialType(chip) != 0; }
    // The owl and the colour bomb are not bombs.
    static constexpr bool isBomb(uint32_t chip)
    {
        const uint32_t type = getChipSpecialType(chip);
        return (type >= SPEC_TYPE_1 && type <= SPEC_TYPE_4) || type == SPEC_TYPE_6;
    }
    // The word 0 passes: callers exclude empty positions by colour 0 or by testing the word.
    // A bit test rather than a switch: the searchers ask it for every position several times a move.
    static constexpr bool hasColor(uint32_t chip)
    {
        constexpr uint32_t colourless = 1u << SPEC_TYPE_14 | 1u << SPEC_TYPE_17 | 1u << SPEC_TYPE_18 |
                                        1u << SPEC_TYPE_1B | 1u << SPEC_TYPE_1C | 1u << SPEC_TYPE_1E | 1u << SPEC_TYPE_1F;
        const uint32_t type = getChipSpecialType(chip);
        return ((colourless >> type) & 1u) == 0 && (type != SPEC_TYPE_1A || getChipColor(chip) > 0) &&
               (type != SPEC_TYPE_19 || getAdditionalData(chip) == 3);
    }
    static constexpr bool canDestroy(uint32_t chip)
    {
        switch (getChipSpecialType(chip)) {
        case SPEC_TYPE_15:
        case SPEC_TYPE_17:
        case SPEC_TYPE_18:
        case SPEC_TYPE_1B:
        case SPEC_TYPE_1C:
            return false;
        case SPEC_TYPE_19:
            return getAdditionalData(chip) == 3;
        default:
            return true;
        }
    }
    // Tests combined without branches: the falls ask it of every chip they move or make, whose
    // types vary too much for a predictor.
    static constexpr bool canMove(uint32_t chip)
    {
        constexpr uint32_t fixed = 1u << SPEC_TYPE_15 | 1u << SPEC_TYPE_18 | 1u << SPEC_TYPE_19;
        const uint32_t present = chip != 0;
        const uint32_t unfixed = ((fixed >> getChipSpecialType(chip)) & 1u) ^ 1u;
        const uint32_t unblocked = getChipBlockCounter(chip) == 0;
        return (present & unfixed & unblocked) != 0;
    }
    // Boxes and roped chips match their colour but never make a special chip.
    static constexpr bool canGiveSpecChip(uint32_t chip)
    {
        return getChipSpecialType(chip) != SPEC_TYPE_16 && getChipBlockCounter(chip) == 0;
    }

    // ---- rune word ----

    // Width is at least 1, so no rune word is 0.
    static constexpr uint32_t getRuneFromComponents(int32_t startIndex, uint32_t width, uint32_t height)
    {
        assert(startIndex >= 0 && startIndex < (1 << 24));
        assert(width >= 1 && height >= 1);
        return field(height, 28, 4) | field(static_cast<uint32_t>(startIndex), 4, 24) | field(width, 0, 4);
    }
    static constexpr int32_t getRuneStartIndex(uint32_t rune) { return static_cast<int32_t>(get(rune, 4, 24)); }
    static constexpr uint32_t getRuneWidth(uint32_t rune) { return get(rune, 0, 4); }
    static constexpr uint32_t getRuneHeight(uint32_t rune) { return get(rune, 28, 4); }

private:
    static constexpr uint32_t mask(unsigned width) { return width >= 32 ? ~0u : ((1u << width) - 1u); }
    static constexpr uint32_t get(uint32_t word, unsigned shift, unsigned width)
    {
        return (word >> shift) & mask(width);
    }
    static constexpr uint32_t field(uint32_t value, unsigned shift, unsigned width)
    {
        assert(value <= mask(width) && "value does not fit its field");
        return (value & mask(width)) << shift;
    }
    static constexpr uint32_t set(uint32_t word, unsigned shift, unsigned width, uint32_t value)
    {
        return (word & ~(mask(width) << shift)) | field(value, shift, width);
    }
};

} // namespace wsp
