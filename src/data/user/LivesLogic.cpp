/*
 * Turns elapsed game-clock time into lives, working directly on the LiveData passed in and keeping
 * no state of its own. An unlimited period is looked at first and overrides the recharge.
 * Otherwise whole periods since the recharge start become lives, and a start of 0 means that no
 * recharge runs.
 */
#include "data/user/LivesLogic.h"

#include <cmath>
#include <limits>

#include "core/Logger.h"

namespace wsp {

namespace {

// The whole periods between two times, cut toward zero and kept inside the 32-bit range.
std::int32_t wholePeriods(double elapsed, double period) {
    // Written as a negation so that a NaN period, for which each comparison is false, also returns
    // 0.
    if (!(period > 0)) return 0;
    const double count = std::trunc(elapsed / period);
    if (std::isnan(count)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Clamped before the cast, because converting a double outside the 32-bit range is undefined.
    return static_cast<std::int32_t>(count < lo ? lo : (count > hi ? hi : count));
}

} // namespace

void LivesLogic::checkLives(LiveData& lives, std::int32_t maxLives, double period, double now) {
    const Key key = modelKey();
    QuantityData& unlim = lives.unlimLifeTimer();
    if (unlim.getValue() > 0) {
        if (unlim.getValue() > now) {
            lives.setValueQuietly(key, maxLives);
            lives.setLastLifeTimer(key, 0);
            return;
        }
        unlim.m_value(key, 0);
    }
    std::int32_t count = 0;
    if (lives.getLastLifeTimer() != 0) {
        count = wholePeriods(now - lives.getLastLifeTimer(), period);
        if (count > 0) {
            // The start moves by whole periods only: start 1000, period 100 and now 1250 give two
            // lives and start 1200, so 50 ms carry over.
            lives.setLastLifeTimer(key, lives.getLastLifeTimer() + count * period);
        } else if (count < 0) {
            log(LOG_NAME, "clock behind the recharge start by", count, "periods: recharge restarted");
            count = 0;
            lives.setLastLifeTimer(key, now);
        }
    } else if (lives.getValue() < maxLives) {
        lives.setLastLifeTimer(key, now);
    }
    lives.increment(key, count);

    if (lives.getValue() > maxLives) {
        lives.increment(key, maxLives - lives.getValue());
    } else if (lives.getValue() == maxLives) {
        lives.setLastLifeTimer(key, 0);
    } else if (lives.getValue() < 0) {
        lives.increment(key, -lives.getValue());
        if (lives.getLastLifeTimer() == 0) lives.setLastLifeTimer(key, now);
    }
}

double LivesLogic::calcTimeForNextLife(LiveData& lives, std::int32_t maxLives, double period, double now) {
    const Key key = modelKey();
    QuantityData& unlim = lives.unlimLifeTimer();
    if (unlim.getValue() > 0) {
        if (unlim.getValue() > now) {
            lives.setValueQuietly(key, maxLives);
            lives.setLastLifeTimer(key, 0);
            return unlim.getValue() - now;
        }
        unlim.m_value(key, 0);
    }
    double timeLeft = period - (now - lives.getLastLifeTimer());
    if (now < lives.getLastLifeTimer()) {
        lives.setLastLifeTimer(key, now - period);
        timeLeft = -1;
    }
    if (timeLeft <= 0) {
        checkLives(lives, maxLives, period, now);
        // checkLives may have moved the recharge start, so the remaining time is worked out again
        // from it.
        return period - (now - lives.getLastLifeTimer());
    }
    return timeLeft;
}

void LivesLogic::handleStartupIfLevelWasOpened(LiveData& lives, double openedLevelTime) {
    const Key key = modelKey();
    // An earlier running start is kept, so opening a level does not discard time already
    // recharged.
    if (lives.getLastLifeTimer() == 0 || openedLevelTime < lives.getLastLifeTimer()) {
        lives.setLastLifeTimer(key, openedLevelTime);
    }
    if (lives.getValue() > 0) lives.increment(key, -1);
}

} // namespace wsp
