#pragma once

#include <stdexcept>
#include <string>

namespace wsp {

// Raised when board data cannot be right (a level of impossible size, a start board that keeps a
// match, vectors of the wrong length). The level loader catches it where the level came in and
// refuses the level; nothing inside the board model tries to carry on with such data.
class BoardDataError : public std::runtime_error {
public:
    explicit BoardDataError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace wsp
