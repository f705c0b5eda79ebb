#pragma once

#include <string>

#include "store/sales/OpenComponentSaleTrigger.h"

namespace wsp {

// Fires the first time in a run that the component of its key is shown, then stops listening.
class GameLaunchSaleTrigger : public OpenComponentSaleTrigger {
public:
    GameLaunchSaleTrigger(SaleController* parent, std::string componentName);

protected:
    void handler_componentShow(const Event& event) override;
};

} // namespace wsp
