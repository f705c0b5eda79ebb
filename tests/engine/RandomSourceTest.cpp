// The engine's generator against the library's 64-bit Mersenne Twister, which fixes what a seed
// means in saved replays and seeded runs.
#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace wsp {
namespace {

TEST(RandomSource, DrawsTheLibraryTwisterSequenceOverSeveralRefills)
{
    // Seed 0, small, the library's default and all bits set; 2,000 draws cross six refills.
    for (const uint64_t seed : {0ull, 1ull, 5489ull, 0x9E3779B97F4A7C15ull, ~0ull}) {
        RandomSource ours(seed);
        std::mt19937_64 library(seed);
        for (int draw = 0; draw < 2000; ++draw) {
            const uint64_t expected = library();
            ASSERT_EQ(ours.next(), expected) << "seed " << seed << ", draw " << draw;
        }
    }
}

TEST(RandomSource, ACopyGoesOnWithTheSameDraws)
{
    RandomSource original(7);
    for (int draw = 0; draw < 311; ++draw) {
        original.next(); // one short of a refill, so the copy makes its own
    }
    RandomSource copy = original;
    for (int draw = 0; draw < 700; ++draw) {
        ASSERT_EQ(copy.next(), original.next());
    }
}

} // namespace
} // namespace wsp
