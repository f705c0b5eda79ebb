#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace wsp {

// Board index lists are short, so a linear search beats any set.
inline bool containsIndex(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace wsp
