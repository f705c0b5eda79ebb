#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <utility>

namespace wsp {

class ThreadedGameFieldLogicController;

// The blast of a bomb: every cell of an offset pattern around the chip, clipped at the board's
// edge, struck at one common time (protected cells first). The small diamond is a bomb's own;
// the big one comes from a bomb pair's mark, the 7 x 7 square from mega shapes.
class BombDestroyer {
public:
    using Offset = std::pair<int32_t, int32_t>;
    static constexpr std::array<Offset, 13> SMALL_BOMB_INDEXES{
        {{0, 0}, {-1, 0}, {-2, 0}, {1, 0}, {2, 0}, {0, -1}, {0, -2}, {0, 1}, {0, 2}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    static constexpr std::array<Offset, 25> BIG_BOMB_INDEXES{
        {{0, 0},   {-1, 0},  {-2, 0}, {-3, 0}, {1, 0},  {2, 0},  {3, 0},   {0, -1},  {0, -2},
         {0, -3},  {0, 1},   {0, 2},  {0, 3},  {-1, -1}, {1, -1}, {1, 1},  {-1, 1},  {-2, -1},
         {-1, -2}, {1, -2},  {2, -1}, {-1, 2}, {-2, 1}, {1, 2},  {2, 1}}};
    static constexpr std::array<Offset, 49> MEGA_BOMB_INDEXES{
        {{0, 0},   {-1, 0},  {-2, 0},  {-3, 0},  {1, 0},   {2, 0},   {3, 0},   {0, -1},  {0, -2},  {0, -3},
         {0, 1},   {0, 2},   {0, 3},   {-1, -1}, {1, -1},  {1, 1},   {-1, 1},  {-2, -1}, {-1, -2}, {1, -2},
         {2, -1},  {-1, 2},  {-2, 1},  {1, 2},   {2, 1},   {-3, -1}, {-3, -2}, {-3, -3}, {-2, -2}, {-2, -3},
         {-1, -3}, {3, -1},  {3, -2},  {3, -3},  {2, -2},  {2, -3},  {1, -3},  {-3, 1},  {-3, 2},  {-3, 3},
         {-2, 2},  {-2, 3},  {-1, 3},  {3, 1},   {3, 2},   {3, 3},   {2, 2},   {2, 3},   {1, 3}}};

    explicit BombDestroyer(ThreadedGameFieldLogicController& controller) : m_controller(&controller) {}

    // data and additionalDelay are accepted for the callers' symmetry and change nothing.
    void destroy(int32_t index, uint32_t data, std::span<const Offset> indexes, double prevDelay,
                 double additionalDelay);
    void dispose();

    // Cell to mark; 1: the big diamond replaces the pattern given.
    std::map<int32_t, uint32_t> _specialLogicHash;

private:
    ThreadedGameFieldLogicController* m_controller;
};

} // namespace wsp
