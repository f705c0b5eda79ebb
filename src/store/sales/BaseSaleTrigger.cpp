/*
 * Sends the activation event for a sale trigger, with an event type string built once and reused
 * by later calls.
 */
#include "store/sales/BaseSaleTrigger.h"

#include <string>

#include "store/sales/SaleController.h"
#include "store/sales/SaleTriggerEvent.h"

namespace wsp {

BaseSaleTrigger::BaseSaleTrigger(SaleController* parent) : BaseController(parent), _saleController(parent) {}

void BaseSaleTrigger::dispatch() {
    static const std::string type = SaleTriggerEvent::ACTIVATE_TRIGGER;
    dispatchStaticEvent(type);
}

} // namespace wsp
