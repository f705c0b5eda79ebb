#pragma once

#include "core/ControllerAccessLevel.h"

namespace wsp {

class ComponentRegistry;
struct StartupContext;

// The records of the level HUD and its windows: the goals panel,
// the booster bar, the start splash, the exit alert, the hints window and the in-level settings.
// Each half is given what it reads of the profile and the configuration, found from
// its parent controller when it is made.
class LevelHudRecords : public ControllerAccessLevel {
public:
    static void install(ComponentRegistry& registry);
};

} // namespace wsp
