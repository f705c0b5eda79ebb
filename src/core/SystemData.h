#pragma once

#include "core/ModelAccessLevel.h"

namespace wsp {

// The root model: configuration, split groups and the user, held by the system controller and
// reached by every controller through the chain.
// Placeholder: only its identity is needed so far; the root model fills in fields and reading.
class SystemData : public ModelAccessLevel {
public:
    SystemData() = default;
};

} // namespace wsp
