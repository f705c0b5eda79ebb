/*
 * Listens for component shows and dispatches the sale activation when the shown name equals the
 * stored one. init() subscribes, matches() filters and stopListening() undoes the subscription.
 */
#include "store/sales/OpenComponentSaleTrigger.h"

#include <utility>

#include "core/events/ComponentManagerEvent.h"
#include "store/sales/SaleController.h"

namespace wsp {

OpenComponentSaleTrigger::OpenComponentSaleTrigger(SaleController* parent, std::string componentName)
    : BaseSaleTrigger(parent), _componentName(std::move(componentName)) {}

OpenComponentSaleTrigger::~OpenComponentSaleTrigger() { stopListening(); }

void OpenComponentSaleTrigger::init() {
    // The zero handle marks an unsubscribed trigger, so calling init() twice does not double the
    // firing.
    if (_listener != 0 || saleController() == nullptr) return;
    _components = saleController()->services().components;
    if (_components == nullptr) return;
    // The lambda goes through the virtual handler, which lets a subclass change what a matching
    // show does.
    _listener = _components->addEventListener(ComponentManagerEvent::COMPONENT_SHOW,
                                              [this](const Event& event) { handler_componentShow(event); });
}

bool OpenComponentSaleTrigger::matches(const Event& event) const {
    const Value& data = event.data();
    // The checks on shape come first, so asString() is reached for a string name alone.
    if (!data.isObject() || !data["name"].isString()) return false;
    return data["name"].asString() == _componentName;
}

void OpenComponentSaleTrigger::handler_componentShow(const Event& event) {
    if (matches(event)) dispatch();
}

void OpenComponentSaleTrigger::stopListening() {
    // The handle and the dispatcher are dropped together, so a second call skips the removal.
    if (_components != nullptr && _listener != 0) _components->removeEventListener(ComponentManagerEvent::COMPONENT_SHOW, _listener);
    _listener = 0;
    _components = nullptr;
}

void OpenComponentSaleTrigger::destruct() {
    stopListening();
    BaseSaleTrigger::destruct();
}

} // namespace wsp
