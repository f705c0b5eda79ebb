/*
 * Turns a special type into one enlarged blast at a cell by passing the work to the destroyer of
 * that kind, all reached through the logic controller. The delays go through unchanged, so every
 * part of the blast gets the same start time. The class keeps no state of its own; only the owl
 * case leaves a mark in another destroyer.
 */
#include "engine/MegaDestroyer.h"

#include "board/BitwiseMasksThread.h"
#include "engine/AreaSweep.h"
#include "engine/BombDestroyer.h"
#include "engine/CrossBombDestroyer.h"
#include "engine/LinearBombDestroyer.h"
#include "engine/OwlDestroyer.h"
#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

using BM = BitwiseMasksThread;

void MegaDestroyer::destroy(int32_t index, uint32_t sType, double prevDelay, double additionalDelay)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    area::checkIndex(c, index, "mega shape");
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    const int32_t width = config.FIELD_WIDTH_CELLS;
    const int32_t height = config.FIELD_HEIGHT_CELLS;
    const int32_t x = index % width;
    const int32_t y = index / width;
    switch (sType) {
    case BM::SPEC_TYPE_2:
    case BM::SPEC_TYPE_3:
    case BM::SPEC_TYPE_4:
        c.bombDestroyer().destroy(index, 0, BombDestroyer::MEGA_BOMB_INDEXES, prevDelay, additionalDelay);
        break;
    case BM::SPEC_TYPE_5:
        // The mark goes in before the call, so that it is there when the owl destroyer runs for
        // this cell.
        c.owlDestroyer()._specialLogicHash[index] = 4;
        c.owlDestroyer().destroy(index, BM::getChipFromComponents(BM::COLOR_7, BM::SPEC_TYPE_5, 0, 0, 0, false, 0),
                                 prevDelay, additionalDelay);
        break;
    case BM::SPEC_TYPE_6:
        c.crossBombDestroyer().destroy(index, 0, prevDelay, additionalDelay);
        break;
    case BM::SPEC_TYPE_1F: {
        LinearBombDestroyer& line = c.linearBombDestroyer();
        // Up to three columns and three rows, each fired by its own call. At an edge the line
        // outside the board is left out: in cell 0 only the right column and the lower row join
        // the first two, four lines in all.
        line.destroy(index, 0, 0, prevDelay, additionalDelay);
        line.destroy(index, 0, 1, prevDelay, additionalDelay);
        if (x > 0) {
            line.destroy(index - 1, 0, 0, prevDelay, additionalDelay);
        }
        if (x < width - 1) {
            line.destroy(index + 1, 0, 0, prevDelay, additionalDelay);
        }
        if (y > 0) {
            line.destroy(index - width, 0, 1, prevDelay, additionalDelay);
        }
        if (y < height - 1) {
            line.destroy(index + width, 0, 1, prevDelay, additionalDelay);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace wsp
