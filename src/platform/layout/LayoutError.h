#pragma once
#include <stdexcept>
#include <string>

namespace wsp {

// A layout that cannot be built: the message names the element path and what is wrong.
class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace wsp
