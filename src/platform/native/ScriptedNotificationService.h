#pragma once

#include <string>
#include <vector>

#include "platform/native/LocalNotificationService.h"

namespace wsp {

// Local notifications that tests read back: every call is kept in order, the authorisation is
// what the test sets (a change is announced as the device would).
class ScriptedNotificationService : public LocalNotificationService {
public:
    bool supported() const override { return _supported; }
    void setSupported(bool on) { _supported = on; }
    void setUp(const std::string& channelId, const std::string& channelName) override {
        calls.push_back("setUp " + channelId + " " + channelName);
    }
    Authorisation authorisationStatus() const override { return _status; }
    void setStatus(Authorisation status) {
        _status = status;
        dispatchEventWith(AUTHORISATION_CHANGED);
    }
    void requestAuthorisation() override { calls.push_back("requestAuthorisation"); }
    void registerForNotifications() override { calls.push_back("register"); }
    void schedule(const LocalNotification& n) override {
        calls.push_back("schedule " + std::to_string(n.id));
        scheduled.push_back(n);
    }
    void cancel(std::int32_t id) override { calls.push_back("cancel " + std::to_string(id)); }
    void cancelAll() override { calls.push_back("cancelAll"); }

    std::vector<std::string> calls;
    std::vector<LocalNotification> scheduled;

private:
    bool _supported = true;
    Authorisation _status = Authorisation::Authorised;
};

} // namespace wsp
