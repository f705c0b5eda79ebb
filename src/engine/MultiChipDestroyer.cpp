/*
 * Fires a colour bomb: every chip of the armed colour is destroyed, then each of their cells sets
 * off a follow-up chosen by the bomb's mark. The colour must be in firedColors and a mark, if
 * there is one, in _specialLogicHash before destroy is called. Both entries are removed at the
 * end, so an armed colour serves one blast.
 */
#include "engine/MultiChipDestroyer.h"

#include "board/BitwiseMasksThread.h"
#include "engine/AreaSweep.h"
#include "engine/BombDestroyer.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/LinearBombDestroyer.h"
#include "engine/NeighboardsDestroyer.h"
#include "engine/OwlDestroyer.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <algorithm>

namespace wsp {

using BM = BitwiseMasksThread;
using P = GameFieldThreadProtocol;

void MultiChipDestroyer::destroy(int32_t index, double prevDelay, double)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    area::checkIndex(c, index, "colour bomb");
    const auto armed = firedColors.find(index);
    if (armed == firedColors.end() || armed->second == 0) {
        return;
    }
    const uint32_t colour = armed->second;
    uint32_t mark = 0;
    if (const auto found = _specialLogicHash.find(index); found != _specialLogicHash.end()) {
        mark = found->second;
    }
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    const double fly = config.MULTICHIP_ANIMATION_TIME;
    // The follow-ups start when the flight ends: with a start of 0.2 and a flight of 0.5 they get
    // 0.7.
    const double after = prevDelay + fly;

    // Each nesting level has its own target list, so a destroy call made from within a follow-up
    // cannot overwrite the list being walked here. The lists are held by pointer, which keeps the
    // reference below valid when m_targets grows.
    if (m_targets.size() <= m_depth) {
        m_targets.push_back(std::make_unique<std::vector<int32_t>>());
    }
    std::vector<int32_t>& targets = *m_targets[m_depth];
    ++m_depth;
    targets.clear();
    const auto area = static_cast<int32_t>(c.chips().size());
    // All targets are collected before any follow-up fires, so the second loop does not depend on
    // what the follow-ups do to the board.
    for (int32_t cell = 0; cell < area; ++cell) {
        const uint32_t chipColour = BM::getChipColor(c.getChipByIndex(cell));
        if (chipColour != 0 && chipColour == colour) {
            targets.push_back(cell);
            c.baseDestroyer().destroy(cell, prevDelay, fly);
        }
    }
    double extra = 0;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        const int32_t target = *it;
        // Marks 1 to 3 turn each target into a line of random direction, a small bomb or an owl; 4
        // adds nothing, and no mark means the neighbours are processed.
        switch (mark) {
        case 1:
            c.linearBombDestroyer().destroy(target, 0, c.random().random() >= 0.5 ? 0 : 1, after, 0);
            break;
        case 2:
            c.bombDestroyer().destroy(target, 0, BombDestroyer::SMALL_BOMB_INDEXES, after, 0);
            break;
        case 3:
            c.owlDestroyer().destroy(target, BM::setChipColor(0, colour), after, 0);
            break;
        case 4:
            break;
        default:
            // The largest delay counts, not the sum: results of 0.1, 0.3 and 0.2 add 0.3 to the
            // animation delay once.
            extra = std::max(extra, c.neighboardsDestroyer().processNeighboards(target, after, colour));
            break;
        }
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 0, "efcol31", nullptr, index, prevDelay);
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 0, "beeEffect", target, 0, after);
        c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_INDEX_TO_INDEX_FLY_ANIMATION, 0, "efflypart", nullptr, index,
                       target, fly, prevDelay);
    }
    --m_depth;
    targets.clear();
    c.statesResult().animationDelay += extra;
    c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, prevDelay, "super_rainbow", 1, 1, false);
    _specialLogicHash.erase(index);
    firedColors.erase(index);
}

void MultiChipDestroyer::prepare(std::size_t positions)
{
    // Deeper nesting still works, as destroy adds a list when it needs one.
    while (m_targets.size() < PREPARED_DEPTH) {
        m_targets.push_back(std::make_unique<std::vector<int32_t>>());
    }
    for (auto& targets : m_targets) {
        targets->reserve(positions);
    }
}

void MultiChipDestroyer::dispose()
{
    m_targets.clear();
    m_depth = 0;
    firedColors.clear();
    _specialLogicHash.clear();
}

} // namespace wsp
