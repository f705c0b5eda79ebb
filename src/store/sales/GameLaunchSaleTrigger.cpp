/*
 * Limits the component trigger to one firing per init() by unsubscribing before it dispatches, so
 * shows caused by the activation go unheard.
 */
#include "store/sales/GameLaunchSaleTrigger.h"

#include <utility>

namespace wsp {

GameLaunchSaleTrigger::GameLaunchSaleTrigger(SaleController* parent, std::string componentName)
    : OpenComponentSaleTrigger(parent, std::move(componentName)) {}

void GameLaunchSaleTrigger::handler_componentShow(const Event& event) {
    if (!matches(event)) return;
    stopListening();
    dispatch();
}

} // namespace wsp
