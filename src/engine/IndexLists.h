#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wsp {

// Board index lists are short (at most a board's positions), so a linear search beats any set;
// a destroy pass asks it for every struck cell, so eight entries are compared at a time.
inline bool containsIndex(const std::vector<int32_t>& list, int32_t value) {
    const int32_t* data = list.data();
    const std::size_t size = list.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(value);
    for (; i + 8 <= size; i += 8) {
        const __m128i low = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), wanted);
        const __m128i high = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 4)), wanted);
        if (_mm_movemask_epi8(_mm_or_si128(low, high)) != 0) {
            return true;
        }
    }
#endif
    return std::find(data + i, data + size, value) != data + size;
}

} // namespace wsp
