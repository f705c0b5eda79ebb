#pragma once

#include "engine/CellColours.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace wsp {

class ThreadedGameFieldLogicController;

// The blast of a colour bomb: every chip of the colour it was given. The colour is armed in the
// controller's activatedChipsColors by a swap or a booster; when the damage model removes the
// bomb, it moves that entry here, so the detonation that follows fires on it and no entry stays
// behind for a later colour bomb landing on the same cell.
//
// A mark makes every target fire a line, a small bomb or an owl. Owls run chains that may set
// off another colour bomb before this one is done, so each nesting level keeps its own targets.
class MultiChipDestroyer {
public:
    explicit MultiChipDestroyer(ThreadedGameFieldLogicController& controller) : m_controller(&controller) {}

    void destroy(int32_t index, double prevDelay, double additionalDelay);
    void dispose();
    // Target lists for nested detonations, made before play.
    void prepare(std::size_t positions);
    static constexpr std::size_t PREPARED_DEPTH = 4;

    // Cell to the colour its removed colour bomb detonates on.
    CellColours firedColors;
    // Cell to mark; 1: a line at every target, 2: a small bomb, 3: an owl, 4: nothing extra.
    std::map<int32_t, uint32_t> _specialLogicHash;

private:
    ThreadedGameFieldLogicController* m_controller;
    std::vector<std::unique_ptr<std::vector<int32_t>>> m_targets;
    std::size_t m_depth = 0;
};

} // namespace wsp
