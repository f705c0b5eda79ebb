/*
 * Runs a countdown in which each step books the next one. `start` stores the callbacks and steps
 * at once; `step` asks afresh for the time left, so a late call does not add up to a drift, and
 * `cancel` drops the one pending call.
 */
#include "store/sales/windows/SaleCountdown.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ApplicationServices.h"
#include "core/utils/TimeUtil.h"
#include "platform/anim/Scheduler.h"
#include "platform/localization/ILocalization.h"

namespace wsp {

void SaleCountdown::start(ApplicationServices* services, std::function<double()> secondsLeft, std::function<void(const std::string&)> show,
                          std::function<void()> ended) {
    cancel();
    _services = services;
    _scheduler = services != nullptr ? services->scheduler : nullptr;
    _secondsLeft = std::move(secondsLeft);
    _show = std::move(show);
    _ended = std::move(ended);
    step();
}

void SaleCountdown::cancel() {
    if (_id != 0 && _scheduler != nullptr) _scheduler->cancel(_id);
    _id = 0;
}

void SaleCountdown::step() {
    // The call that led here has fired, so its id goes first; otherwise `pending` would stay true
    // after the end.
    _id = 0;
    const double left = _secondsLeft ? _secondsLeft() : 0;
    if (left <= 0) {
        // The owner may start again or go from inside `ended`.
        if (auto ended = _ended) ended();
        // Nothing of this object is touched after `ended`, as it may be gone by now.
        return;
    }
    // 59.9 seconds show as 59. The cap keeps a huge value within what the cast can hold.
    const double whole = std::min(std::floor(left), static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    if (const ILocalization* texts = _services != nullptr ? _services->localization() : nullptr; texts != nullptr && _show) {
        _show(TimeUtil::formatDaysOrHourMinSecTimer(static_cast<std::int32_t>(whole), *texts));
    }
    if (_scheduler == nullptr) return;
    // The token expires with this object, so a late call returns without using `this`.
    std::weak_ptr<int> alive = _alive;
    _id = _scheduler->delayCall(STEP_SECONDS, [this, alive] {
        if (!alive.expired()) step();
    });
}

} // namespace wsp
