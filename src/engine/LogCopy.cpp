/*
 * Appends bytes to a log buffer, choosing between a plain insert and a backward copy by how the
 * two addresses lie within a page.
 */
#include "engine/LogCopy.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wsp {

void appendLogBytes(std::vector<uint8_t>& out, const uint8_t* first, const uint8_t* last)
{
    const auto count = static_cast<std::size_t>(last - first);
    const std::size_t at = out.size();
    // Growing would move the buffer, and a gap measured from its old address would mean nothing.
    if (out.capacity() - at < count) {
        out.insert(out.end(), first, last);
        return;
    }
    const auto gap = (reinterpret_cast<std::uintptr_t>(out.data() + at) - reinterpret_cast<std::uintptr_t>(first)) & 4095;
    if (gap == 0 || gap >= 256) {
        out.insert(out.end(), first, last);
        return;
    }
    out.resize(at + count);
    uint8_t* to = out.data() + at;
    std::size_t i = count;
#if defined(__SSE2__)
    // Whole blocks go from the tail; the fewer than 16 bytes left at the front follow singly.
    for (; i >= 16; i -= 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i - 16),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i - 16)));
    }
#endif
    while (i > 0) {
        --i;
        to[i] = first[i];
    }
}

} // namespace wsp
