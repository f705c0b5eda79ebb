/*
 * Hands out particle slots by index from a stack of free ones, so the slot released last is
 * acquired first.
 */
#include "platform/particles/ParticlePool.h"

#include <algorithm>

namespace wsp {

ParticlePool::ParticlePool(int capacity) : _particles(static_cast<std::size_t>(std::max(0, capacity))) {
    _free.reserve(_particles.size());
    // Pushed in descending order, so slot 0 is handed out first.
    for (int i = capacity - 1; i >= 0; --i) _free.push_back(i);
}

int ParticlePool::acquire() {
    if (_free.empty()) return -1;
    const int i = _free.back();
    _free.pop_back();
    return i;
}

void ParticlePool::release(int index) {
    if (index >= 0 && index < capacity()) _free.push_back(index);
}

} // namespace wsp
