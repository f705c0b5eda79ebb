#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wsp {

// Hash of string keys that also takes string_view, so lookups by key never build a string.
struct StringKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class T>
using StringKeyMap = std::unordered_map<std::string, T, StringKeyHash, std::equal_to<>>;

} // namespace wsp
