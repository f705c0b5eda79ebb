#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace wsp {

// The engine's one source of chance. The game seeds it from the system; tests and the headless
// runner give a seed so that a level plays the same every time. Draws are made from the raw
// generator bits rather than a standard distribution, whose results differ between libraries, so a
// seed means the same game on every build.
class RandomSource {
public:
    RandomSource() : m_engine(std::random_device{}()) {}
    explicit RandomSource(uint64_t seed) : m_engine(seed) {}

    // A uniform number in [0, 1).
    double random() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }

    // The whole part of count x random(): an index into a list of count entries; count must be
    // above 0.
    std::size_t index(std::size_t count) { return static_cast<std::size_t>(static_cast<double>(count) * random()); }

    // Draws an entry and removes it from the list, which must not be empty.
    template <typename T>
    T take(std::vector<T>& list)
    {
        const auto pick = static_cast<std::ptrdiff_t>(index(list.size()));
        T entry = list[static_cast<std::size_t>(pick)];
        list.erase(list.begin() + pick);
        return entry;
    }

private:
    std::mt19937_64 m_engine;
};

} // namespace wsp
