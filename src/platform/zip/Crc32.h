#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace wsp {

// The CRC-32 of zip and IEEE 802.3 (reflected polynomial 0xEDB88320), through zlib.
class Crc32 {
public:
    // Over the first `count` bytes (all when 0; a count past the end stops at the end), going
    // on from an earlier CRC-32 `previous` (0 to start afresh).
    static std::uint32_t checkSum(std::span<const std::uint8_t> bytes, std::size_t count = 0,
                                  std::uint32_t previous = 0);
};

} // namespace wsp
