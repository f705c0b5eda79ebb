#include "engine/BombDestroyer.h"

#include "engine/AreaSweep.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <array>
#include <stdexcept>
#include <string>

namespace wsp {

using P = GameFieldThreadProtocol;

void BombDestroyer::destroy(int32_t index, uint32_t, std::span<const Offset> indexes, double prevDelay, double)
{
    ThreadedGameFieldLogicController& c = *m_controller;
    area::checkIndex(c, index, "bomb");
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    if (const auto mark = _specialLogicHash.find(index); mark != _specialLogicHash.end()) {
        if (mark->second == 1) {
            indexes = BIG_BOMB_INDEXES;
        }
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
    for (const auto& [dx, dy] : indexes) {
        const int32_t cx = x + dx;
        const int32_t cy = y + dy;
        if (cx >= 0 && cx < width && cy >= 0 && cy < height) {
            cells[count++] = cy * width + cx;
        }
    }
    const double hit = config.BOMB_ANIMATION_TIME;
    area::sweep(c, std::span<const int32_t>(cells.data(), count), [&](int32_t, bool) { return std::pair{prevDelay, hit}; });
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
