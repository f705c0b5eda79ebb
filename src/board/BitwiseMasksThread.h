#pragma once

#include "board/BitwiseMasks.h"

namespace wsp {

// The accessor set that the turn engine and the searchers use. It is the very same definition as
// BitwiseMasks rather than a copy, so the two names can never drift apart.
using BitwiseMasksThread = BitwiseMasks;

} // namespace wsp
