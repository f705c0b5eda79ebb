#include "engine/SpecDestroyer.h"

#include <algorithm>

namespace wsp {

void SpecDestroyer::destroy(int32_t index, uint32_t data, double prevDelay, double additionalDelay)
{
    if (std::find(_specChipsProcessed.begin(), _specChipsProcessed.end(), index) != _specChipsProcessed.end()) {
        return;
    }
    _specChipsProcessed.push_back(index);
    (void)m_controller;
    (void)data;
    (void)prevDelay;
    (void)additionalDelay;
}

} // namespace wsp
