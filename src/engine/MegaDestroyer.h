#pragma once

#include <cstdint>

namespace wsp {

class ThreadedGameFieldLogicController;

// A shape of mega chips makes no special chip: it sets off an enlarged blast of the shape's kind
// at the cell where the chip would have landed.
class MegaDestroyer {
public:
    explicit MegaDestroyer(ThreadedGameFieldLogicController& controller) : m_controller(&controller) {}

    // sType: the special type the shape would have made; any other value does nothing.
    void destroy(int32_t index, uint32_t sType, double prevDelay, double additionalDelay);

private:
    ThreadedGameFieldLogicController* m_controller;
};

} // namespace wsp
