#pragma once

#include <stdexcept>
#include <string>

namespace wsp {

// Raised when a record cannot be written (an argument the log has no form for, a string or vector
// too long for its length field) or a log batch cannot be read back (unknown tag, cut-off record).
// A refused write leaves the log exactly as it was before the call.
class CommandLogError : public std::runtime_error {
public:
    explicit CommandLogError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace wsp
