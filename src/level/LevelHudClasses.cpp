/*
 * Registers one factory per level HUD control, so that code holding only a control key can have
 * the matching class built from its ControlArgs.
 */
#include "level/LevelHudClasses.h"

#include "core/components/UiBuilder.h"
#include "core/registry/ClassRegistry.h"
#include "level/BoosterButtonControl.h"
#include "level/BoosterTutorialControl.h"
#include "level/GoalIconControl.h"
#include "level/GoalIconControlSplash.h"

namespace wsp {

namespace {
// Control must derive from BaseControl and be constructible from ControlArgs, or the lambda does
// not compile. A further control needs just one more line in registerIn.
template <class Control>
void control(ClassRegistry& classes, const char* key) {
    classes.set<UiBuilder::ControlFactory>(key, [](const ControlArgs& args) -> std::shared_ptr<BaseControl> {
        return std::make_shared<Control>(args);
    });
}
} // namespace

void LevelHudClasses::registerIn(ClassRegistry& classes) {
    control<GoalIconControl>(classes, "control_game_goals");
    control<GoalIconControlSplash>(classes, "control_splash_start_goals");
    control<BoosterButtonControl>(classes, "control_game_booster");
    control<BoosterTutorialControl>(classes, "control_game_booster_tutorial");
}

} // namespace wsp
