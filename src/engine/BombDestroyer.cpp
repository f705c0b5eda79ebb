/*
 * Fires one bomb: it turns an offset pattern around the chip into a list of board cells, hands the
 * list to area::sweep and then logs the effect and the sound. A mark left in _specialLogicHash for
 * the cell is consumed first and can swap the pattern, so the size check, the clipping and the
 * choice of effect all work on the final one.
 */
#include "engine/BombDestroyer.h"

#include "engine/AreaSweep.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace wsp {

using P = GameFieldThreadProtocol;

namespace {

// How far the pattern goes from its chip along either axis.
int32_t reachOf(std::span<const BombDestroyer::Offset> indexes)
{
    // The named patterns are told apart by address, not by content, so a copy of one is measured
    // by the loop below.
    if (indexes.data() == BombDestroyer::SMALL_BOMB_INDEXES.data()) {
        return 2;
    }
    if (indexes.data() == BombDestroyer::BIG_BOMB_INDEXES.data() ||
        indexes.data() == BombDestroyer::MEGA_BOMB_INDEXES.data()) {
        return 3;
    }
    int32_t reach = 0;
    for (const auto& [dx, dy] : indexes) {
        reach = std::max({reach, dx, -dx, dy, -dy});
    }
    return reach;
}

} // namespace

void BombDestroyer::destroy(int32_t index, uint32_t, std::span<const Offset> indexes, double prevDelay, double)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    area::checkIndex(c, index, "bomb");
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    if (const auto mark = _specialLogicHash.find(index); mark != _specialLogicHash.end()) {
        if (mark->second == 1) {
            indexes = BIG_BOMB_INDEXES;
        }
        // Any mark is used up here, also one that is not 1, so it cannot change a later bomb on
        // the same cell.
        _specialLogicHash.erase(mark);
    }
    // The largest pattern fits on the stack: a finale sets off a bomb per move left.
    std::array<int32_t, MEGA_BOMB_INDEXES.size()> cells;
    if (indexes.size() > cells.size()) {
        throw std::invalid_argument("bomb: a pattern of " + std::to_string(indexes.size()) + " cells is larger than " +
                                    std::to_string(cells.size()));
    }
    const int32_t width = config.FIELD_WIDTH_CELLS;
    const int32_t height = config.FIELD_HEIGHT_CELLS;
    const int32_t x = index % width;
    const int32_t y = index / width;
    std::size_t count = 0;
    // A bomb as far from every edge as its pattern reaches keeps the whole pattern, so only bombs
    // near an edge test each cell.
    const int32_t reach = reachOf(indexes);
    // On a board 9 cells wide, a reach of 2 lets columns 2 to 6 skip the cell tests.
    if (x >= reach && x < width - reach && y >= reach && y < height - reach) {
        for (const auto& [dx, dy] : indexes) {
            cells[count++] = index + dy * width + dx;
        }
    } else {
        for (const auto& [dx, dy] : indexes) {
            // Column and row are tested apart, since a plain index would wrap an offset past the
            // side edge into a neighbouring row.
            const int32_t cx = x + dx;
            const int32_t cy = y + dy;
            if (cx >= 0 && cx < width && cy >= 0 && cy < height) {
                cells[count++] = cy * width + cx;
            }
        }
    }
    const double hit = config.BOMB_ANIMATION_TIME;
    area::sweep(c, std::span<const int32_t>(cells.data(), count), [&](int32_t, bool) { return std::pair{prevDelay, hit}; });
    // Every pattern but the small one, a caller's own included, shows the big effect.
    const bool small = indexes.data() == SMALL_BOMB_INDEXES.data();
    c.host().write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 0, small ? "bombEffect" : "bigBombEffect", index,
                   0, prevDelay);
    c.host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, prevDelay, "super_square_bomb", 1, 1, false);
}

void BombDestroyer::dispose()
{
    _specialLogicHash.clear();
}

} // namespace wsp
