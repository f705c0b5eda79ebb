#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"
#include "store/sales/BaseSaleTrigger.h"

namespace wsp {

// Fires every time the component manager shows the component of its key.
class OpenComponentSaleTrigger : public BaseSaleTrigger {
public:
    OpenComponentSaleTrigger(SaleController* parent, std::string componentName);
    ~OpenComponentSaleTrigger() override;

    void init() override;
    void destruct() override;

protected:
    // Whether the announcement names the key; an announcement without data names nothing.
    bool matches(const Event& event) const;
    virtual void handler_componentShow(const Event& event);
    void stopListening();

private:
    std::string _componentName;
    EventDispatcher* _components = nullptr;
    ListenerId _listener = 0;
};

} // namespace wsp
