/*
 * Wraps one ScheduleNotificationData, whose constructor has already replaced an empty text, and
 * hands it out read-only.
 */
#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"
#include "services/environment/ScheduleNotificationData.h"

namespace wsp {

// Schedules one local notification.
class CoreMobileScheduleLocalNotifEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "CORE_MOBILE_SCHEDULE_LOCAL_NOTIF_ENV_CMD";

    explicit CoreMobileScheduleLocalNotifEnvCmd(ScheduleNotificationData scheduleNotificationData)
        : BaseEnvironmentCommand(ID), _scheduleNotificationData(std::move(scheduleNotificationData)) {}
    // The reference points into this command, so copy the data if it must outlive the command.
    const ScheduleNotificationData& scheduleNotificationData() const { return _scheduleNotificationData; }

private:
    ScheduleNotificationData _scheduleNotificationData;
};

} // namespace wsp
