#pragma once

#include "board/BitwiseMasksThread.h"

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wsp {

// Writes for count chips the colour each takes part in matches with (hasColor, else 0) as one
// byte; with forShapes, 0 also for a chip that cannot give a special chip (a box, a roped chip).
// The match and the shape search read these instead of testing the words again.
inline void chipColourBytes(const uint32_t* chips, int32_t count, uint8_t* out, bool forShapes)
{
    using BM = BitwiseMasksThread;
    int32_t done = 0;
#if defined(__SSE2__)
    // Sixteen chips at a time, without a branch on the chips: the special types some levels mix
    // into every block would make one hard to predict. A lane's type t is turned into the bit
    // 1 << t (the float 2^t converted back; 2^31 converts to the sign bit), so the types that
    // never count for a colour are one bit test. A bed counts only when watered, and a type-1A
    // chip without a colour has colour 0 anyway.
    uint32_t colourless = 1u << BM::SPEC_TYPE_14 | 1u << BM::SPEC_TYPE_17 | 1u << BM::SPEC_TYPE_18 |
                          1u << BM::SPEC_TYPE_1B | 1u << BM::SPEC_TYPE_1C | 1u << BM::SPEC_TYPE_1E |
                          1u << BM::SPEC_TYPE_1F;
    if (forShapes) {
        colourless |= 1u << BM::SPEC_TYPE_16;
    }
    const __m128i never = _mm_set1_epi32(static_cast<int>(colourless));
    const __m128i ropes = _mm_set1_epi32(forShapes ? 7 << 12 : 0);
    for (; done + 16 <= count; done += 16) {
        __m128i quarter[4];
        for (int k = 0; k < 4; ++k) {
            const __m128i chip = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chips + done + 4 * k));
            const __m128i colour = _mm_and_si128(chip, _mm_set1_epi32(31));
            const __m128i type = _mm_and_si128(_mm_srli_epi32(chip, 5), _mm_set1_epi32(31));
            const __m128i power = _mm_add_epi32(_mm_slli_epi32(type, 23), _mm_set1_epi32(127 << 23));
            const __m128i typeBit = _mm_cvttps_epi32(_mm_castsi128_ps(power));
            __m128i none = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(typeBit, never), _mm_setzero_si128()),
                                            _mm_set1_epi32(-1));
            const __m128i watered = _mm_cmpeq_epi32(_mm_and_si128(_mm_srli_epi32(chip, 21), _mm_set1_epi32(7)),
                                                    _mm_set1_epi32(3));
            const __m128i bed = _mm_cmpeq_epi32(type, _mm_set1_epi32(static_cast<int>(BM::SPEC_TYPE_19)));
            none = _mm_or_si128(none, _mm_andnot_si128(watered, bed));
            // For shapes, a roped chip does not count either.
            const __m128i unroped = _mm_cmpeq_epi32(_mm_and_si128(chip, ropes), _mm_setzero_si128());
            quarter[k] = _mm_andnot_si128(none, _mm_and_si128(unroped, colour));
        }
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(quarter[0], quarter[1]),
                                               _mm_packs_epi32(quarter[2], quarter[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), bytes);
    }
#endif
    for (; done < count; ++done) {
        const uint32_t chip = chips[done];
        const bool counts = BM::hasColor(chip) && (!forShapes || BM::canGiveSpecChip(chip));
        out[done] = counts ? static_cast<uint8_t>(BM::getChipColor(chip)) : uint8_t{0};
    }
}

} // namespace wsp
