#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>

namespace wsp {

namespace detail {

// The storage a CellColours table takes its entries from, made before the table itself.
struct CellColoursStorage {
    static constexpr std::size_t BYTES = 4096;
    alignas(std::max_align_t) std::array<std::byte, BYTES> bytes;
    std::pmr::monotonic_buffer_resource arena{bytes.data(), bytes.size()};
    std::pmr::unsynchronized_pool_resource entries{&arena};
};

} // namespace detail

// Cell to colour for the colour bombs in play: armed by a swap or a booster, or fired and
// waiting for their blast. An ordered map as before, whose entries live in room of its own:
// bombs come and go all level long, and an entry made late takes the place an earlier one left
// instead of the heap's (a few kilobytes of it, then the heap).
class CellColours : private detail::CellColoursStorage, public std::pmr::map<int32_t, uint32_t> {
public:
    CellColours() : std::pmr::map<int32_t, uint32_t>(&entries) {}
    // The entries point into this object's own room.
    CellColours(const CellColours&) = delete;
    CellColours& operator=(const CellColours&) = delete;

    friend bool operator==(const CellColours& table, const std::map<int32_t, uint32_t>& other)
    {
        return table.size() == other.size() && std::equal(table.begin(), table.end(), other.begin());
    }
};

} // namespace wsp
