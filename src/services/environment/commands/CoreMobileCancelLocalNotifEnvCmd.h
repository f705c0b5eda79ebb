/*
 * Carries one notification id, set at construction and read through the getter.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Cancels the local notification of an id.
class CoreMobileCancelLocalNotifEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "CORE_MOBILE_CANCEL_LOCAL_NOTIF_ENV_CMD";

    // Being explicit, it keeps a bare integer from silently converting into a command. It takes no
    // callbacks.
    explicit CoreMobileCancelLocalNotifEnvCmd(std::int32_t notificationId)
        : BaseEnvironmentCommand(ID), _notificationId(notificationId) {}
    std::int32_t notificationId() const { return _notificationId; }

private:
    std::int32_t _notificationId;
};

} // namespace wsp
