#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/CommandArgument.h"

namespace wsp::record {

// Readers of one command-log record's arguments for the board and the effects. The record reader
// has checked kinds and counts already; these still answer a missing trailing argument with its
// default, a null list with an empty one and a number that is no index with the default, so a
// hand-made call cannot read outside a list.
using Arguments = std::span<const CommandArgument>;

inline double number(Arguments args, std::size_t at, double fallback = 0) {
    if (at >= args.size() || !args[at].is<double>()) return fallback;
    const double value = args[at].as<double>();
    return std::isfinite(value) ? value : fallback;
}
inline std::int32_t integer(Arguments args, std::size_t at, std::int32_t fallback = 0) {
    const double value = number(args, at, fallback);
    return value >= -2147483648.0 && value <= 2147483647.0 ? static_cast<std::int32_t>(value) : fallback;
}
inline std::uint32_t word(Arguments args, std::size_t at) {
    const double value = number(args, at, 0);
    return value >= 0 && value <= 4294967295.0 ? static_cast<std::uint32_t>(value) : 0u;
}
inline bool flag(Arguments args, std::size_t at, bool fallback = false) {
    if (at >= args.size()) return fallback;
    if (args[at].is<bool>()) return args[at].as<bool>();
    if (args[at].is<double>()) return args[at].as<double>() != 0;
    return fallback;
}
inline const std::string* text(Arguments args, std::size_t at) {
    return at < args.size() && args[at].is<std::string>() ? &args[at].as<std::string>() : nullptr;
}
// The record's own text, not a copy: a long effect name allocates nothing. Valid for the call it
// is passed to, as a default fallback lives only as long as that.
inline const std::string& textOr(Arguments args, std::size_t at, const std::string& fallback = {}) {
    const std::string* value = text(args, at);
    return value != nullptr ? *value : fallback;
}
inline std::vector<std::uint32_t> uints(Arguments args, std::size_t at) {
    if (at < args.size() && args[at].is<CommandArgument::VectorUint>()) return args[at].as<CommandArgument::VectorUint>();
    return {};
}
inline const std::vector<std::int32_t>* intsOrNull(Arguments args, std::size_t at) {
    if (at < args.size() && args[at].is<CommandArgument::VectorInt>()) return &args[at].as<CommandArgument::VectorInt>();
    return nullptr;
}
inline std::vector<std::int32_t> ints(Arguments args, std::size_t at) {
    const auto* list = intsOrNull(args, at);
    return list != nullptr ? *list : std::vector<std::int32_t>{};
}
// The record's own lists, not copies: a function that only reads them (or copies them into
// storage it keeps) allocates nothing. An absent or other argument reads as an empty list.
inline const std::vector<std::int32_t>& intsRef(Arguments args, std::size_t at) {
    static const std::vector<std::int32_t> none;
    const auto* list = intsOrNull(args, at);
    return list != nullptr ? *list : none;
}
inline const std::vector<std::vector<std::int32_t>>& listsRef(Arguments args, std::size_t at) {
    static const std::vector<std::vector<std::int32_t>> none;
    if (at < args.size() && args[at].is<CommandArgument::VectorVectorInt>()) {
        return args[at].as<CommandArgument::VectorVectorInt>();
    }
    return none;
}
inline std::vector<std::vector<std::int32_t>> lists(Arguments args, std::size_t at) {
    if (at < args.size() && args[at].is<CommandArgument::VectorVectorInt>()) {
        return args[at].as<CommandArgument::VectorVectorInt>();
    }
    return {};
}

} // namespace wsp::record
