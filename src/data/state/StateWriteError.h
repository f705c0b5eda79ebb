#pragma once

#include "platform/core/RuntimeError.h"

namespace wsp {

// A state file that the resolution could not write (a full disk, a folder without write
// permission), as opposed to one it could not read: start-up tells the player which it was.
class StateWriteError : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

} // namespace wsp
