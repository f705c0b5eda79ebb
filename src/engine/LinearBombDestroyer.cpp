/*
 * Clears a full row or column: it lists the line's cells, hands them to area::sweep with a start
 * time and a distance-based delay for each, then writes the effect and the sound to the host. Only
 * after that does it look up a mark for the cell, which may repeat the blast on the two lines
 * beside it. The cell list is one member shared by all calls, so each call is done with it before
 * the side lines refill it.
 */
#include "engine/LinearBombDestroyer.h"

#include "engine/AreaSweep.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <cstdlib>

namespace wsp {

using P = GameFieldThreadProtocol;

void LinearBombDestroyer::destroy(int32_t index, uint32_t data, uint32_t orientation, double prevDelay,
                                  double additionalDelay)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    area::checkIndex(c, index, "linear bomb");
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    const int32_t width = config.FIELD_WIDTH_CELLS;
    const int32_t height = config.FIELD_HEIGHT_CELLS;
    const int32_t x = index % width;
    const int32_t y = index / width;
    const bool column = orientation == 0;
    m_cells.clear();
    // Out from the chip both ways, the chip's own cell listed at the head of each half.
    if (column) {
        for (int32_t row = y; row >= 0; --row) {
            m_cells.push_back(row * width + x);
        }
        for (int32_t row = y; row < height; ++row) {
            m_cells.push_back(row * width + x);
        }
    } else {
        for (int32_t col = x; col >= 0; --col) {
            m_cells.push_back(y * width + col);
        }
        for (int32_t col = x; col < width; ++col) {
            m_cells.push_back(y * width + col);
        }
    }
    // The distance below is a difference of indexes, so one row counts as a whole width. The
    // smaller column factor offsets this: on a board 10 wide, one row away costs 10 * 0.005 = 0.05
    // of the animation time, as much as one cell along a row.
    const double perCell = config.LINEAR_BOMB_ANIMATION_TIME * (column ? 0.005 : 0.05);
    area::sweep(c, m_cells, [&](int32_t cell, bool isProtected) {
        return std::pair{prevDelay, isProtected ? 0.0 : std::abs(index - cell) * perCell};
    });
    c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 0, "linearBombEffect", index, orientation,
                   prevDelay);
    c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, prevDelay, "fire_wave", 1, 1, false);

    const auto mark = _specialLogicHash.find(index);
    if (mark == _specialLogicHash.end()) {
        return;
    }
    const bool parallel = mark->second == 1;
    // Erased before the side lines fire, so a marked neighbour that fires back at this cell finds
    // no mark here and the recursion ends. A mark other than 1 is used up too.
    _specialLogicHash.erase(mark);
    if (!parallel) {
        return;
    }
    if (column) {
        // Without the edge checks, index - 1 at column 0 would be the last cell of the row above.
        if (x > 0) {
            destroy(index - 1, data, orientation, prevDelay, additionalDelay);
        }
        if (x < width - 1) {
            destroy(index + 1, data, orientation, prevDelay, additionalDelay);
        }
    } else {
        if (y > 0) {
            destroy(index - width, data, orientation, prevDelay, additionalDelay);
        }
        if (y < height - 1) {
            destroy(index + width, data, orientation, prevDelay, additionalDelay);
        }
    }
}

void LinearBombDestroyer::prepare(std::size_t positions)
{
    // One line out and back from the chip: a column or a row and the chip's cell once more.
    m_cells.reserve(positions + 1);
}

void LinearBombDestroyer::dispose()
{
    // Clearing keeps the capacity that prepare reserved.
    m_cells.clear();
    _specialLogicHash.clear();
}

} // namespace wsp
