/*
 * Opens the wheel window when the viewer reports a tap and works out how long the next free spin
 * is away. The tap listener is added once, in the constructor, and stays on through every show and
 * hide.
 */
#include "map/windows/wheel/WheelOfFortuneBtnComponentController.h"

#include "core/components/ComponentManager.h"
#include "core/ApplicationServices.h"
#include "data/UserData.h"
#include "data/WheelOfFortuneProto.h"
#include "map/windows/wheel/WheelOfFortuneBtnComponentViewer.h"

namespace wsp {

WheelOfFortuneBtnComponentController::WheelOfFortuneBtnComponentController(WheelOfFortuneBtnComponentViewer& viewer, IBaseController* parent,
                                                                           Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {
    std::weak_ptr<bool> alive = _alive;
    _triggered = viewer.addEventListener(WheelOfFortuneBtnComponentViewer::TRIGGERED, [this, alive](const Event&) {
        auto a = alive.lock();
        if (a && *a && _services != nullptr && _services->componentManager != nullptr) _services->componentManager->show(WHEEL);
    });
}

// The viewer may be gone already; its listener checks that the controller lives.
WheelOfFortuneBtnComponentController::~WheelOfFortuneBtnComponentController() { *_alive = false; }

WheelOfFortuneBtnComponentViewer& WheelOfFortuneBtnComponentController::viewer() const {
    return static_cast<WheelOfFortuneBtnComponentViewer&>(_component);
}

// A last use of 0 means no spin yet, so one is due. Otherwise milliseconds and hours are both
// turned into seconds: last use 3,600,000 ms, delay 24 h, now 7,200,000 ms give 3600 + 86400 -
// 7200 = 82800 s. Time already past gives 0, not a negative number.
double WheelOfFortuneBtnComponentController::diffFreeSpin(double lastUseMs, double delayHours, double nowMs) {
    if (lastUseMs == 0) return 0;
    const double left = lastUseMs / 1000 + delayHours * 3600 - nowMs / 1000;
    return left > 0 ? left : 0;
}

double WheelOfFortuneBtnComponentController::getDiffFreeSpinMs() const {
    const WheelOfFortuneProto* proto = _s.proto ? _s.proto() : nullptr;
    // With no user the last use reads as 0, so the spin counts as due.
    return diffFreeSpin(_s.user != nullptr ? _s.user->getLastUseWheelOfFortuneLocalTime() : 0, proto != nullptr ? proto->getFreeSpinDelayHours() : 0,
                        _s.nowMs ? _s.nowMs() : 0);
}

void WheelOfFortuneBtnComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Worked out only at a show; the wheel window hides this button and shows it again on closing,
    // which refreshes the mark.
    viewer().setExclamation(getDiffFreeSpinMs() <= 0);
}

} // namespace wsp
