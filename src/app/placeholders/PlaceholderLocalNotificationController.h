#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/BaseController.h"
#include "core/ILocalNotificationController.h"

namespace wsp {

// PLACEHOLDER for "local_notification_controller" until the native services exist: there is no
// notification mediator on this machine, so nothing is scheduled and nothing is cancelled.
class PlaceholderLocalNotificationController : public BaseController, public ILocalNotificationController {
public:
    explicit PlaceholderLocalNotificationController(IBaseController* parent) : BaseController(parent) {}

    void scheduleEventNotification(const std::string&, std::int32_t) override {}
    void cancelEventNotificationByIdent(const std::string&) override {}
    std::string_view logName() const { return "PlaceholderLocalNotificationController"; }
};

} // namespace wsp
