/*
 * Routes a hit special chip to the destroyer that matches its type, passing the chip word and both
 * delays on where they are needed. Types without a blast are recorded as fired and otherwise
 * ignored.
 */
#include "engine/SpecDestroyer.h"

#include "board/BitwiseMasksThread.h"
#include "engine/BombDestroyer.h"
#include "engine/CrossBombDestroyer.h"
#include "engine/LinearBombDestroyer.h"
#include "engine/MultiChipDestroyer.h"
#include "engine/OwlDestroyer.h"
#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

using BM = BitwiseMasksThread;

void SpecDestroyer::destroy(int32_t index, uint32_t data, double prevDelay, double additionalDelay)
{
    if (_specChipsProcessed.contains(index)) {
        return;
    }
    // Recorded before the blast, so a chain that comes back to this cell stops at the check above
    // instead of firing it again.
    _specChipsProcessed.push_back(index);
    ThreadedGameFieldLogicController& c = *m_controller;
    switch (BM::getChipSpecialType(data)) {
    case BM::SPEC_TYPE_1:
        c.crossBombDestroyer().destroy(index, data, prevDelay, additionalDelay);
        break;
    case BM::SPEC_TYPE_2:
    case BM::SPEC_TYPE_3:
    case BM::SPEC_TYPE_4:
        c.bombDestroyer().destroy(index, data, BombDestroyer::SMALL_BOMB_INDEXES, prevDelay, additionalDelay);
        break;
    case BM::SPEC_TYPE_5:
        c.owlDestroyer().destroy(index, data, prevDelay, additionalDelay);
        break;
    case BM::SPEC_TYPE_6:
        c.linearBombDestroyer().destroy(index, data, BM::getChipOrientation(data), prevDelay, additionalDelay);
        break;
    case BM::SPEC_TYPE_1F:
        // The chip word is not passed on, because a colour bomb takes its target colour from
        // firedColors.
        c.multiChipDestroyer().destroy(index, prevDelay, additionalDelay);
        break;
    default:
        break;
    }
}

} // namespace wsp
