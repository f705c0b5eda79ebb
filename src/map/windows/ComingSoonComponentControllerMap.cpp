/*
 * Runs the base click handling first, even without a component manager, then hides the stars
 * window before the level-cap window is shown.
 */
#include "map/windows/ComingSoonComponentControllerMap.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"

namespace wsp {

void ComingSoonComponentControllerMap::handler_playClick() {
    ComingSoonComponentController::handler_playClick();
    if (_services == nullptr || _services->componentManager == nullptr) return;
    _services->componentManager->hide(MORE_STARS);
    _services->componentManager->show(LEVEL_CAP);
}

} // namespace wsp
