#pragma once

#include <limits>

#include "core/BaseController.h"
#include "data/server/IGameClock.h"
#include "data/server/IServerController.h"

namespace wsp {

// The game clock without a store: the device time read once at construction carried forward by
// the monotonic counter, so changing the device clock while playing does not move game time.
// Every persistence operation does nothing here; DesktopServerController provides them.
// A controller of the chain, so the registry makes it under "server_controller".
class ServerController : public BaseController, public IServerController {
public:
    explicit ServerController(const IGameClock& clock, IBaseController* parent = nullptr);

    double serverTime() const override;
    double realServerTime() const override;
    double serverTimeOffset() const override { return _serverTimeOffset; }
    void serverTimeOffset(double value) override { _serverTimeOffset = value; }
    bool hasConnection() const override { return false; }

    void init() override {}
    void checkServerPayment(const std::string&, std::function<void()>) override {}
    void dropPlayerInfo(std::function<void()>, std::function<void()>) override {}
    void loadPlayerInfo(LoadCallback) override {}
    void savePlayerInfo(const Value&, std::function<void()>) override {}
    void checkServerTime() override {}

protected:
    void setServerTime(double value);
    const IGameClock& clock() const { return _clock; }

private:
    const IGameClock& _clock;
    double _serverTime;
    double _initTime;
    double _realServerTime = std::numeric_limits<double>::quiet_NaN();
    double _lastServerTimeGetTimerValue;
    double _serverTimeOffset = 0;
};

} // namespace wsp
