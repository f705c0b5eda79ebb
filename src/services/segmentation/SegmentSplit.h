#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wsp {

// The pieces of a text between its commas, every one kept ("a,,b" gives "a", "", "b").
std::vector<std::string> splitAtCommas(std::string_view text);

} // namespace wsp
