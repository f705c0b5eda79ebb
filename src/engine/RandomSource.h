#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace wsp {

// The engine's one source of chance. The game seeds it from the system; tests and the headless
// runner give a seed so that a level plays the same every time. Draws are made from the raw
// generator bits rather than a standard distribution, whose results differ between libraries, so a
// seed means the same game on every build.
//
// The generator is the 64-bit Mersenne Twister (the numbers of std::mt19937_64, draw for draw),
// written out here because the library's refill tests each word's low bit with a branch, which
// mispredicts half the time; this one masks instead, and its loops vectorise.
class RandomSource {
public:
    RandomSource() : RandomSource(std::random_device{}()) {}
    explicit RandomSource(uint64_t seed) { this->seed(seed); }

    // A uniform number in [0, 1).
    double random() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // The whole part of count x random(): an index into a list of count entries; count must be
    // above 0 (and below 2^63). Converted through signed integers, which give the same numbers
    // here without the unsigned conversions' extra tests.
    std::size_t index(std::size_t count)
    {
        const double scaled = static_cast<double>(static_cast<int64_t>(count)) * random();
        return static_cast<std::size_t>(static_cast<int64_t>(scaled));
    }

    // Draws an entry and removes it from the list, which must not be empty.
    template <typename T>
    T take(std::vector<T>& list)
    {
        const auto pick = static_cast<std::ptrdiff_t>(index(list.size()));
        T entry = list[static_cast<std::size_t>(pick)];
        list.erase(list.begin() + pick);
        return entry;
    }

    // The generator's next 64 bits.
    uint64_t next()
    {
        if (m_next == kWords) [[unlikely]] {
            refill();
        }
        uint64_t y = m_state[m_next++];
        y ^= (y >> 29) & 0x5555555555555555ull;
        y ^= (y << 17) & 0x71D67FFFEDA60000ull;
        y ^= (y << 37) & 0xFFF7EEE000000000ull;
        return y ^ (y >> 43);
    }

private:
    static constexpr std::size_t kWords = 312;
    static constexpr std::size_t kShift = 156;
    static constexpr uint64_t kUpper = ~0ull << 31;
    static constexpr uint64_t kLower = ~kUpper;
    static constexpr uint64_t kMatrix = 0xB5026F5AA96619E9ull;

    void seed(uint64_t value)
    {
        m_state[0] = value;
        for (std::size_t i = 1; i < kWords; ++i) {
            const uint64_t previous = m_state[i - 1];
            m_state[i] = 6364136223846793005ull * (previous ^ (previous >> 62)) + i;
        }
        m_next = kWords;
    }

    static uint64_t twist(uint64_t word, uint64_t following, uint64_t far)
    {
        const uint64_t y = (word & kUpper) | (following & kLower);
        return far ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
    }

    [[gnu::noinline]] void refill()
    {
        for (std::size_t i = 0; i < kWords - kShift; ++i) {
            m_state[i] = twist(m_state[i], m_state[i + 1], m_state[i + kShift]);
        }
        for (std::size_t i = kWords - kShift; i < kWords - 1; ++i) {
            m_state[i] = twist(m_state[i], m_state[i + 1], m_state[i - (kWords - kShift)]);
        }
        m_state[kWords - 1] = twist(m_state[kWords - 1], m_state[0], m_state[kShift - 1]);
        m_next = 0;
    }

    std::array<uint64_t, kWords> m_state{};
    std::size_t m_next = kWords;
};

} // namespace wsp
