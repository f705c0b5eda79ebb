#pragma once
#include <stdexcept>
#include <string>

namespace wsp {

// A filter that cannot be made: an unknown name or a setting out of range, named in the message.
class FilterError : public std::runtime_error {
public:
    explicit FilterError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace wsp
