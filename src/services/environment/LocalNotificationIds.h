/*
 * Gives local notifications their fixed numbers and turns a number back into a readable name for
 * the log. The constants double as case labels, so two equal ids would not compile.
 */
#pragma once

#include <cstdint>
#include <string>

namespace wsp {

// The ids of every local notification the game schedules, and their names for log lines.
class LocalNotificationIds {
public:
    // A cancel has to carry the id its notification was scheduled under. 0 stays unused here
    // because the event lookup returns it for no match.
    static constexpr std::int32_t TEST = 1;
    static constexpr std::int32_t WHEEL_OF_FORTUNE = 2;
    static constexpr std::int32_t FULL_RECHARGE_LIVES = 3;
    static constexpr std::int32_t REPEATABLE = 4;
    static constexpr std::int32_t SHOE_EVENT = 5;
    static constexpr std::int32_t WIZARD_EVENT = 6;
    static constexpr std::int32_t RULER_EVENT = 7;
    static constexpr std::int32_t RETURNING_USER = 8;
    static constexpr std::int32_t NEW_PLATFORM_VERSION = 9;
    static constexpr std::int32_t CAKE_EVENT = 10;

    static std::string getNameById(std::int32_t id) {
        switch (id) {
        case TEST: return "Test";
        case WHEEL_OF_FORTUNE: return "WheelOfFortune";
        case FULL_RECHARGE_LIVES: return "FullRechargeLives";
        case REPEATABLE: return "Repeatable";
        case SHOE_EVENT: return "ShoeEvent";
        case WIZARD_EVENT: return "WizardEvent";
        case RULER_EVENT: return "RulerEvent";
        case RETURNING_USER: return "ReturningUser";
        case NEW_PLATFORM_VERSION: return "NewPlatformVersion";
        case CAKE_EVENT: return "CakeEvent";
        // A number without a case, 0 included, is still printable; a new id needs a case to show
        // its name.
        default: return "Unknown";
        }
    }
};

} // namespace wsp
