/*
 * Collects the row and column of the struck cell, lets area::sweep() work through them with a
 * delay that grows with distance, then writes two line effects and one sound to the log.
 */
#include "engine/CrossBombDestroyer.h"

#include "engine/AreaSweep.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <cstdlib>

namespace wsp {

using P = GameFieldThreadProtocol;

void CrossBombDestroyer::destroy(int32_t index, uint32_t, double prevDelay, double)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    area::checkIndex(c, index, "cross bomb");
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    const int32_t width = config.FIELD_WIDTH_CELLS;
    const int32_t x = index % width;
    const int32_t y = index / width;
    const auto area = static_cast<int32_t>(c.chips().size());
    m_cells.clear();
    for (int32_t cell = 0; cell < area; ++cell) {
        // A single test with || takes the crossing cell only once.
        if (cell % width == x || cell / width == y) {
            m_cells.push_back(cell);
        }
    }
    const double line = config.LINEAR_BOMB_ANIMATION_TIME;
    const double late = config.BOMB_ANIMATION_TIME;
    area::sweep(c, m_cells, [&](int32_t cell, bool isProtected) {
        // This is a difference of indices, so a step down a column counts a whole width. With
        // width 9, two rows away is 18 * 0.005 = 0.09 and two columns away 2 * 0.05 = 0.1, which
        // keeps both arms at nearly the same pace.
        const double distance = std::abs(index - cell);
        const double step = distance * line * (cell % width == x ? 0.005 : 0.05);
        return std::pair{prevDelay + step + (isProtected ? 0 : late), step};
    });
    c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 0, "linearBombEffect", index, 0, prevDelay);
    c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 0, "linearBombEffect", index, 1, prevDelay);
    c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, prevDelay, "fire_wave", 1, 1, false);
    m_cells.clear();
}

} // namespace wsp
