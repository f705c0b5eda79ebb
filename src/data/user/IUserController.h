#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace wsp {

// The owner of the user profile's life cycle: saving, removal, money changes of the purchase
// flows and the lives rules applied to the player.
class IUserController {
public:
    virtual ~IUserController() = default;
    virtual void saveUser() = 0;
    // Saves, and calls `written` once a save holding the profile as it stands now is on disk. A
    // save that is refused (a removal under way) never calls it, nor does a stand-in that cannot
    // tell when its save is written.
    virtual void saveUserAndThen(std::function<void()> written) {
        (void)written;
        saveUser();
    }
    virtual void deleteUser(std::function<void()> success, std::function<void()> fail) = 0;
    // What was taken from [starting, free]; {0, 0} for a type without a money record.
    virtual std::array<std::int32_t, 2> changeGodMoney(std::string_view moneyType, std::int32_t delta, bool isFree) = 0;
    virtual void addUnlimLifeTimer(double duration) = 0;
    virtual double calcTimeForNextLife() = 0;
    virtual void checkLives() = 0;
};

} // namespace wsp
