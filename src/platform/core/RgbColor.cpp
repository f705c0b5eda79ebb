/*
 * Reads a colour from a number or a hex string; 16711680, "#FF0000" and "0xff0000" give the same
 * result.
 */
#include "platform/core/RgbColor.h"

#include <string>

namespace wsp {

std::optional<std::uint32_t> parseRgbColor(const Value& v) {
    if (v.isNumber() && v.asNumber() >= 0 && v.asNumber() <= 0xFFFFFF) return static_cast<std::uint32_t>(v.asNumber());
    if (!v.isString()) return std::nullopt;
    std::string s = v.asString();
    if (s.starts_with("#")) s = s.substr(1);
    else if (s.starts_with("0x") || s.starts_with("0X")) s = s.substr(2);
    // Checked before stoul, which would accept a sign or leading spaces and throw without digits.
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
}

} // namespace wsp
