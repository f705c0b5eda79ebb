/*
 * Starts the flights once the tap is taken, sending boosters or lives to the cash counter when
 * their own target is not open.
 */
#include "data/reward/TakeRewardComponentControllerMap.h"

#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "data/reward/TakeRewardComponentViewer.h"

namespace wsp {

void TakeRewardComponentControllerMap::component_takeRewardHandler() {
    // Goes first, so COMPLETE already has its listener when the flights start.
    TakeRewardComponentController::component_takeRewardHandler();
    ICashCounterViewer* cash = cashCounter();
    if (cash == nullptr) log(*this, "::: ERROR ::: cashViewer is NULL!");
    viewer().showFlightAnimations(cash, !_components.isOpened(PLAY_BUTTON), !_components.isOpened(LIVES_COUNTER));
}

} // namespace wsp
