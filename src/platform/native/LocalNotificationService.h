#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace wsp {

// One notification as the service takes it: a fire date (ms since 1970) or a repeat interval.
struct LocalNotification {
    std::int32_t id = 0;
    std::optional<double> fireDateMs;
    std::int32_t repeatInterval = -1;
    std::string smallIcon;
    std::string alert;
    std::string title;
    std::string body;
};

// The device's local notifications: support, one set-up with a channel, the player's
// authorisation (its changes are announced as "authorisationChanged"), scheduling by id (a later
// one of the same id replaces the earlier), cancelling by id and cancelling all.
class LocalNotificationService : public EventDispatcher {
public:
    static constexpr const char* AUTHORISATION_CHANGED = "authorisationChanged";
    static constexpr const char* DEFAULT_ICON = "ic_stat_notify";
    enum class Authorisation { Authorised, NotDetermined, Refused };

    ~LocalNotificationService() override = default;
    virtual bool supported() const = 0;
    virtual void setUp(const std::string& channelId, const std::string& channelName) = 0;
    virtual Authorisation authorisationStatus() const = 0;
    virtual void requestAuthorisation() = 0;
    virtual void registerForNotifications() = 0;
    virtual void schedule(const LocalNotification& notification) = 0;
    virtual void cancel(std::int32_t id) = 0;
    virtual void cancelAll() = 0;
};

} // namespace wsp
