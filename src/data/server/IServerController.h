#pragma once

#include <functional>

#include "platform/core/Value.h"

namespace wsp {

// The game clock and the store of the saved profile.
class IServerController {
public:
    using LoadCallback = std::function<void(const Value::Array& states)>;

    virtual ~IServerController() = default;

    // Device time at construction plus the time elapsed since, in milliseconds.
    virtual double serverTime() const = 0;
    // The server's time once it has answered, else the device clock; plus the offset.
    virtual double realServerTime() const = 0;
    virtual double serverTimeOffset() const = 0;
    virtual void serverTimeOffset(double value) = 0;
    virtual bool hasConnection() const = 0;

    virtual void init() = 0;
    virtual void checkServerPayment(const std::string& id, std::function<void()> callback) = 0;
    virtual void dropPlayerInfo(std::function<void()> success, std::function<void()> fail) = 0;
    // The states: "state", then "state_backup" when it is there and readable.
    virtual void loadPlayerInfo(LoadCallback callback) = 0;
    virtual void savePlayerInfo(const Value& state, std::function<void()> callback) = 0;
    virtual void checkServerTime() = 0;
};

} // namespace wsp
