#pragma once

#include <functional>
#include <memory>

#include "core/components/BaseComponentController.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class UserData;
class WheelOfFortuneBtnComponentViewer;
class WheelOfFortuneProto;

// The map's wheel button ("component_wheel_of_fortune_button"): opens the wheel on a tap, shows its
// exclamation mark while a free spin is due, and holds the rule for the time left to the next free
// spin. That time is in seconds and on the device clock, not the game's server clock, so a clock
// set forward makes the spin due at once.
class WheelOfFortuneBtnComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_wheel_of_fortune_button";
    static constexpr const char* WHEEL = "component_wheel_of_fortune";

    struct Services {
        UserData* user = nullptr;
        std::function<const WheelOfFortuneProto*()> proto;
        // The device clock, milliseconds.
        std::function<double()> nowMs;
    };

    WheelOfFortuneBtnComponentController(WheelOfFortuneBtnComponentViewer& viewer, IBaseController* parent, Services services);
    ~WheelOfFortuneBtnComponentController() override;

    void post_component_show() override;

    // Seconds left to the next free spin; 0 when one is due.
    double getDiffFreeSpinMs() const;
    // The same rule over plain values, for the wheel before the button was ever made.
    static double diffFreeSpin(double lastUseMs, double delayHours, double nowMs);

private:
    WheelOfFortuneBtnComponentViewer& viewer() const;

    Services _s;
    ListenerId _triggered = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
