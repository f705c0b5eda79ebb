#pragma once

namespace wsp {

class ClassRegistry;

// Puts the level HUD's controls into the class registry under their control keys, so the
// windows toolkit's control builder makes goal tiles, splash cards, booster buttons and the
// booster hint card as their own classes.
struct LevelHudClasses {
    static void registerIn(ClassRegistry& classes);
};

} // namespace wsp
