/*
 * Pins down the bit layout of the packed 32-bit board words: cells, chips and runes. Setters and
 * getters are run against words built by hand from shifts, so an error shared by a setter and its
 * getter cannot hide. Later tests cover the rules that sit on top of the layout, such as what
 * happens when a wall loses its last layer and which chips can move or be destroyed. The final
 * test feeds values too large for their fields, where debug and release builds behave differently.
 */
#include "board/BitwiseMasks.h"
#include "board/BitwiseMasksThread.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace wsp {
namespace {

using BM = BitwiseMasks;

// With one type behind both names, every check made through BM holds for the threaded accessors
// too.
static_assert(std::is_same_v<BitwiseMasks, BitwiseMasksThread>, "both accessor sets must give identical results");

// One field of a word: where it sits, and the setter/getter pair that must touch exactly those bits.
struct FieldCase {
    std::string name;
    unsigned shift;
    unsigned width;
    // Takes the old word and the new value and returns the new word; flags are wrapped so that 0
    // and 1 stand for false and true.
    std::function<uint32_t(uint32_t, uint32_t)> set;
    std::function<uint32_t(uint32_t)> get;
};

// Cell and chip words share this list, so shifts repeat: cell type and chip colour both start at
// bit 0, exit type and rope both at bit 12. The cell block count is left out because setting it to
// 0 may also change the cell type, which breaks the rule that only one field changes.
std::vector<FieldCase> settableFields()
{
    return {
        {"cell type", 0, 5, BM::setCellType, BM::getCellType},
        {"cell goal", 9, 1, [](uint32_t w, uint32_t v) { return BM::setIsCellGoal(w, v != 0); },
         [](uint32_t w) { return BM::isCellGoal(w) ? 1u : 0u; }},
        {"glass", 10, 2, BM::setCellGlassCounter, BM::getCellGlassCounter},
        {"exit for type", 12, 5, BM::setCellExitForType, BM::getCellExitForType},
        {"water", 24, 1, [](uint32_t w, uint32_t v) { return BM::setCellHasWater(w, v != 0); },
         [](uint32_t w) { return BM::getCellHasWater(w) ? 1u : 0u; }},
        {"fluff", 30, 1, [](uint32_t w, uint32_t v) { return BM::setCellHasFluff(w, v != 0); },
         [](uint32_t w) { return BM::getCellHasFluff(w) ? 1u : 0u; }},
        {"chip colour", 0, 5, BM::setChipColor, BM::getChipColor},
        {"rope", 12, 3, BM::setChipBlockCounter, BM::getChipBlockCounter},
        {"counter", 15, 5, BM::setChipCounter, BM::getChipCounter},
        {"additional data", 21, 3, BM::setAdditionalData, BM::getAdditionalData},
    };
}

TEST(BoardWords, SettersTouchExactlyTheirBits)
{
    for (const FieldCase& field : settableFields()) {
        SCOPED_TRACE(field.name);
        const uint32_t max = (1u << field.width) - 1u;
        // For glass, width 2 gives max 3, and shifted by 10 the mask is 0xC00.
        const uint32_t bits = max << field.shift;
        // Four views of one setter: filling the field in an empty word, clearing it in a full one,
        // reading back from a mixed pattern, and leaving the rest of that pattern as it was.
        EXPECT_EQ(field.set(0u, max), bits);
        EXPECT_EQ(field.set(~0u, 0), ~bits);
        EXPECT_EQ(field.get(field.set(0xA5A5A5A5u, max)), max);
        EXPECT_EQ(field.set(0xA5A5A5A5u, max) & ~bits, 0xA5A5A5A5u & ~bits);
    }
}

TEST(BoardWords, ReadOnlyFieldsSitAtTheirBits)
{
    struct Case {
        const char* name;
        uint32_t word;
        uint32_t expected;
        uint32_t (*read)(uint32_t);
    };
    // Each word has its own field filled and nothing else set, written as a plain shift so that no
    // setter is involved.
    const Case cases[] = {
        {"block count", 7u << 6, 7, [](uint32_t w) { return static_cast<uint32_t>(BM::getCellBlockCount(w)); }},
        {"special generator type", 31u << 17, 31, BM::getCellSpecGeneratorType},
        {"special generator direction", 3u << 22, 3, BM::getCellSpecGeneratorDirection},
        {"move platform", 1u << 25, 1, [](uint32_t w) { return BM::isCellMovePlatform(w) ? 1u : 0u; }},
        {"water for platform", 1u << 26, 1, [](uint32_t w) { return BM::isCellWaterForMovePlatform(w) ? 1u : 0u; }},
        {"colour wall", 7u << 27, 7, BM::getCellAdditionalData},
        {"special type", 31u << 5, 31, BM::getChipSpecialType},
        {"orientation", 3u << 10, 3, BM::getChipOrientation},
        {"goal chip", 1u << 20, 1, [](uint32_t w) { return BM::isChipGoal(w) ? 1u : 0u; }},
        {"no auto-generation", 1u << 24, 1, [](uint32_t w) { return BM::deprecateAutGenerateChip(w) ? 1u : 0u; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(c.word), c.expected);
        // The complement has every bit set except the field, so a mask or shift that is off by one
        // gives something other than 0. For the block count, ~(7 << 6) must read as 0.
        EXPECT_EQ(c.read(~c.word), 0u) << "reads bits outside its field";
    }
}

TEST(BoardWords, GettersIgnoreTheUnusedTopBits)
{
    // The mask sets bits 25 to 31, just above the highest chip field tested here, the flag at bit
    // 24. A getter that shifts without masking would let them through.
    const uint32_t chip = BM::getChipFromComponents(6, 29, 3, 7, 31, true, 7) | 0xFE000000u;
    EXPECT_EQ(BM::getChipColor(chip), 6u);
    EXPECT_EQ(BM::getChipSpecialType(chip), 29u);
    EXPECT_EQ(BM::getAdditionalData(chip), 7u);
    EXPECT_EQ(BM::getChipCounter(chip), 31u);
    // Only bit 31 is added, one above the fluff flag at bit 30, so neither fluff nor the three
    // bits at 27 may react to it.
    const uint32_t cell = BM::setCellHasFluff(BM::setCellType(0, 5), false) | 0x80000000u;
    EXPECT_EQ(BM::getCellType(cell), 5u);
    EXPECT_FALSE(BM::getCellHasFluff(cell));
    EXPECT_EQ(BM::getCellAdditionalData(cell), 0u);
}

TEST(BoardWords, PackingFunctionsPlaceEveryField)
{
    // Neighbouring fields get different values, so swapped arguments or a wrong shift change the
    // sum.
    EXPECT_EQ(BM::getCellByComponents(2, true, 3, true, 2, 27, true),
              2u | 1u << 5 | 3u << 6 | 1u << 9 | 2u << 10 | 27u << 12 | 1u << 25);
    EXPECT_EQ(BM::getChipFromComponents(4, 6, 1, 2, 9, true, 3),
              4u | 6u << 5 | 1u << 10 | 2u << 12 | 9u << 15 | 1u << 20 | 3u << 21);
    // The second argument fills the low four bits, the start index the next 24 and the third
    // argument the top four: 4 + 24 + 4 = 32, with no bit to spare.
    EXPECT_EQ(BM::getRuneFromComponents(1234567, 2, 3), 3u << 28 | 1234567u << 4 | 2u);
    // Even at index 0 a rune of size 1 by 1 is not the zero word, because its size bits are set.
    EXPECT_NE(BM::getRuneFromComponents(0, 1, 1), 0u);
    // The largest values set all 32 bits, so the top bit is set as well; a signed shift would
    // smear it into the height.
    const uint32_t rune = BM::getRuneFromComponents((1 << 24) - 1, 15, 15);
    EXPECT_EQ(BM::getRuneStartIndex(rune), (1 << 24) - 1);
    EXPECT_EQ(BM::getRuneWidth(rune), 15u);
    EXPECT_EQ(BM::getRuneHeight(rune), 15u);
}

TEST(BoardWords, LastLayerOfAWallLeavesASimpleCellWithItsOtherBits)
{
    // A type 2 wall with two layers, a goal flag, one layer of glass and colour 5, so there is
    // something in the other fields to lose.
    const uint32_t colourWall = BM::getCellByComponents(BM::CELL_TYPE_2, true, 2, true, 1, 0, false) | 5u << 27;
    const uint32_t cleared = BM::setCellBlockCount(colourWall, 0);
    EXPECT_EQ(BM::getCellType(cleared), BM::CELL_TYPE_1);
    // Taking the layers to 0 clears bits 6 to 8 and also rewrites the type in the low five bits
    // from 2 to 1; all else stays.
    EXPECT_EQ(cleared, (colourWall & ~(7u << 6) & ~31u) | 1u);
    EXPECT_EQ(BM::getCellAdditionalData(cleared), 5u);
    // A layer less that is not the last keeps the wall.
    EXPECT_EQ(BM::getCellType(BM::setCellBlockCount(colourWall, 1)), BM::CELL_TYPE_2);
}

TEST(BoardWords, ColourWallColourIsNotConfusedWithFluff)
{
    // Colour 5 sets bits 27 and 29, and fluff is the very next bit, 30. Reading four bits instead
    // of three would return 13.
    const uint32_t cell = 5u << 27 | 1u << 30;
    EXPECT_EQ(BitwiseMasks::getCellAdditionalData(cell), 5u);
    EXPECT_EQ(BitwiseMasksThread::getCellAdditionalData(cell), 5u);
    EXPECT_TRUE(BM::getCellHasFluff(cell));
}

TEST(BoardWords, GeneratorIsDormantUnderLayers)
{
    // The same cell is asked twice, with two layers and with bits 6 to 8 cleared: the type alone
    // does not make a working generator, the layers must be gone.
    const uint32_t generator = BM::getCellByComponents(BM::CELL_TYPE_3, true, 2, false, 0, 0, false);
    EXPECT_FALSE(BM::isGenerator(generator));
    EXPECT_TRUE(BM::isGenerator(generator & ~(7u << 6)));
    EXPECT_FALSE(BM::isGenerator(BM::CELL_TYPE_1));
}

// The predicates by special type, for an uncoloured and a coloured chip without rope.
TEST(BoardWords, PredicatesBySpecialType)
{
    struct Case {
        uint32_t type;
        uint32_t additionalData;
        uint32_t color;
        bool hasColor, canDestroy, canMove, canGiveSpecChip, isBomb;
    };
    // Type 25 appears twice with the same colour bits: with additional data 0 it has no colour and
    // cannot be destroyed, with 3 it has both. The colour bits alone therefore do not decide
    // hasColor.
    const Case cases[] = {
        {0, 0, 3, true, true, true, true, false},    {1, 0, 3, true, true, true, true, true},
        {2, 0, 3, true, true, true, true, true},     {4, 0, 3, true, true, true, true, true},
        {5, 0, 3, true, true, true, true, false},    {6, 0, 3, true, true, true, true, true},
        {7, 0, 3, true, true, true, true, false},    {19, 0, 3, true, true, true, true, false},
        {20, 0, 0, false, true, true, true, false},  {21, 0, 3, true, false, false, true, false},
        {22, 0, 3, true, true, true, false, false},  {23, 0, 0, false, false, true, true, false},
        {24, 0, 0, false, false, false, true, false}, {25, 0, 3, false, false, false, true, false},
        {25, 3, 3, true, true, false, true, false},  {26, 0, 0, false, true, true, true, false},
        {26, 2, 4, true, true, true, true, false},   {27, 0, 0, false, false, true, true, false},
        {28, 0, 0, false, false, true, true, false}, {29, 0, 3, true, true, true, true, false},
        {30, 0, 0, false, true, true, true, false},  {31, 0, 31, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("special type " + std::to_string(c.type) + ", additional data " +
                     std::to_string(c.additionalData));
        const uint32_t chip = BM::getChipFromComponents(c.color, c.type, 0, 0, 0, false, c.additionalData);
        EXPECT_EQ(BM::hasColor(chip), c.hasColor);
        EXPECT_EQ(BM::canDestroy(chip), c.canDestroy);
        EXPECT_EQ(BM::canMove(chip), c.canMove);
        EXPECT_EQ(BM::canGiveSpecChip(chip), c.canGiveSpecChip);
        EXPECT_EQ(BM::isBomb(chip), c.isBomb);
        // Any nonzero type counts as special, while isBomb is true in this table only for 1, 2, 4
        // and 6.
        EXPECT_EQ(BM::isSpecial(chip), c.type != 0);
    }
}

TEST(BoardWords, EmptyWordAndRopedChip)
{
    // An empty word still answers true to hasColor and canDestroy, so neither can be used to find
    // out whether a chip is there; of these three, only canMove says no.
    EXPECT_TRUE(BM::hasColor(0));
    EXPECT_TRUE(BM::canDestroy(0));
    EXPECT_FALSE(BM::canMove(0));

    // One turn of rope leaves the colour in place but stops the chip from moving and from giving a
    // special chip.
    const uint32_t roped = BM::getChipFromComponents(2, 0, 0, 1, 0, false, 0);
    EXPECT_TRUE(BM::hasColor(roped));
    EXPECT_FALSE(BM::canMove(roped));
    EXPECT_FALSE(BM::canGiveSpecChip(roped));
}

// An out-of-range value is a caller bug: debug builds stop on it, release builds keep it inside its
// field so it cannot corrupt the next one.
TEST(BoardWordsDeathTest, OutOfRangeValuesNeverSpillIntoTheNextField)
{
    const uint32_t chip = BM::getChipFromComponents(1, 0, 0, 0, 0, false, 0);
    uint32_t word = chip;
    // In a debug build the statement runs in a child process that must die, so word keeps its old
    // value here; in a release build it runs normally and assigns.
    EXPECT_DEBUG_DEATH(word = BM::setChipCounter(chip, 32), "fit");
    EXPECT_DEBUG_DEATH(word = BM::setChipBlockCounter(chip, 9), "fit");
    EXPECT_DEBUG_DEATH(word = BM::setCellBlockCount(BM::CELL_TYPE_2, 8), "");
    EXPECT_DEBUG_DEATH(word = BM::getChipFromComponents(40, 0, 0, 0, 0, false, 0), "fit");
#ifdef NDEBUG
    // 33 is 32 + 1, and its low five bits are 1, so the two words must be equal.
    EXPECT_EQ(BM::setChipCounter(chip, 33), BM::setChipCounter(chip, 1));
    // 32 shifted by 15 is bit 20, the goal flag, so a spill would turn the chip into a goal.
    EXPECT_FALSE(BM::isChipGoal(BM::setChipCounter(chip, 32)));
    // 40 is 32 + 8; the extra 32 would land on bit 5, the lowest bit of the special type.
    EXPECT_EQ(BM::getChipSpecialType(BM::getChipFromComponents(40, 0, 0, 0, 0, false, 0)), 0u);
    EXPECT_EQ(BM::getCellGlassCounter(BM::setCellBlockCount(0, 8)), 0u);
#endif
    (void)word;
}

} // namespace
} // namespace wsp
