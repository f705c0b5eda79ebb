/*
 * Looks for one neighbour that can become chocolate, removes its chip and rewrites its cell, then
 * stops. Candidates are tried in the order of GENERATOR_INDEXES, and nothing is removed or
 * rewritten until one passes all tests, so a call converts one cell or none.
 */
#include "engine/ChokolateGenerator.h"

#include "board/BitwiseMasksThread.h"
#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

namespace {

using BM = BitwiseMasksThread;

// Chips that chocolate never swallows, whatever their colour.
bool keepsOffChocolate(uint32_t special)
{
    switch (special) {
    case BM::SPEC_TYPE_15:
    case BM::SPEC_TYPE_16:
    case BM::SPEC_TYPE_17:
    case BM::SPEC_TYPE_18:
    case BM::SPEC_TYPE_19:
    case BM::SPEC_TYPE_1A:
    case BM::SPEC_TYPE_1B:
    case BM::SPEC_TYPE_1C:
    case BM::SPEC_TYPE_1D:
        return true;
    default:
        return false;
    }
}

} // namespace

int32_t ChokolateGenerator::generate(int32_t index, ThreadedGameFieldLogicController& controller) const
{
    const GamePrototypeConfig& config = controller.gamePrototypeConfig();
    const int32_t width = config.FIELD_WIDTH_CELLS;
    const int32_t height = config.FIELD_HEIGHT_CELLS;
    const int32_t column = index % width;
    const int32_t row = index / width;
    for (const auto& [dx, dy] : GENERATOR_INDEXES) {
        const int32_t x = column + dx;
        const int32_t y = row + dy;
        // Tested as column and row: from column 0, index - 1 would be the last cell of the row
        // above.
        if (x < 0 || x >= width || y < 0 || y >= height) {
            continue;
        }
        const int32_t n = y * width + x;
        const uint32_t chip = controller.getChipByIndex(n);
        const uint32_t cell = controller.getCellByIndex(n);
        if (BM::getChipColor(chip) == 0 || controller.goalsController().hasGoal(n) ||
            keepsOffChocolate(BM::getChipSpecialType(chip)) || BM::getCellGlassCounter(cell) != 0 ||
            BM::getCellBlockCount(cell) != 0 || BM::getCellHasWater(cell)) {
            continue;
        }
        // Read before the removal, so both the removal and the cell update are timed from the same
        // clock value.
        const double clock = controller.statesResult().animationDelay;
        controller.removeChip(n, false, clock, true, true);
        // Read again: the removal may have covered the cell with fluff.
        const uint32_t before = controller.getCellByIndex(n);
        // Only the generator flag, the exit and the move platform flag are carried over from the
        // old cell; the other components are passed as zero or false.
        const uint32_t chocolate =
            BM::getCellByComponents(BM::CELL_TYPE_4, BM::isGenerator(before), 0, false, 0,
                                    BM::getCellExitForType(before), BM::isCellMovePlatform(before));
        controller.updateCell(n, chocolate, clock + config.SWAP_ANIMATION_TIME);
        return n;
    }
    return -1;
}

} // namespace wsp
