/*
 * Runs a byte span through zlib's CRC-32 in chunks, each continuing from the last result, so data
 * split over several calls gives the same sum as one call.
 */
#include "platform/zip/Crc32.h"

#include <zlib.h>

#include <algorithm>

namespace wsp {

std::uint32_t Crc32::checkSum(std::span<const std::uint8_t> bytes, std::size_t count, std::uint32_t previous) {
    std::size_t left = count == 0 ? bytes.size() : std::min(count, bytes.size());
    uLong crc = previous;
    const std::uint8_t* p = bytes.data();
    // zlib takes at most a uInt at a time.
    while (left > 0) {
        // At 1 GiB a step, 2.5 GiB takes three rounds.
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
        crc = crc32(crc, p, chunk);
        p += chunk;
        left -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

} // namespace wsp
