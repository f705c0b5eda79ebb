#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wsp {

// Appends [first, last) to out, as the host does when records it had set aside join the
// presentation's buffer. A forward copy runs several times slower when the destination lies a
// little past the source modulo the 4 KiB page, as each load then waits on a store to the same
// page offset: two buffers reserved one after the other sit just so. Such a copy is made from the
// end instead. The ranges must not overlap.
void appendLogBytes(std::vector<uint8_t>& out, const uint8_t* first, const uint8_t* last);

} // namespace wsp
