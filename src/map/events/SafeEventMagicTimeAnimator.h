#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "map/events/MagicTimeEventData.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class Enterframer;
class ILocalization;
class QuavlePlayer;
class TextField;
struct ApplicationServices;

// The safe event's part of a won level's finale: the safe of the event's "money_box" movie rises
// to the middle of the screen, the level's cash goes in with the multiplier beside it, the total
// counts up and the safe moves to its new stage, then fades out and calls back. A safe already
// full before the level only shows its full text and fades 2.5 s after rising.
//
// The multiplier text shows the level's cash before the multiplier as the events controller
// carried it, never a quotient of the multiplied cash. Its follower ends when the text starts to
// move, or at the latest when the animator is disposed; disposal also cancels what it scheduled,
// so nothing touches the gone safe afterwards. Without its movie the safe calls back at once.
class SafeEventMagicTimeAnimator {
public:
    static constexpr double RISE_TIME = 0.618;
    static constexpr double CASH_DELAY = 1.5;
    static constexpr double FULL_DELAY = 2.5;
    static constexpr double COUNT_DELAY = 1.45;
    static constexpr double COUNT_TIME = 0.6;
    static constexpr double TEXT_FADE = 0.13;
    static constexpr double DISAPPEAR_TIME = 0.3;
    static constexpr int DISAPPEAR_EXTRA_FRAMES = 50;

    SafeEventMagicTimeAnimator(MagicTimeEventData entry, ILocalization* localization, ApplicationServices* services);
    ~SafeEventMagicTimeAnimator();

    void animate(std::function<void()> completeCallback);
    void dispose();

    std::int32_t totalCashDisplaying() const { return _totalCashDisplaying; }
    void setTotalCashDisplaying(std::int32_t value);

    // "+" cash " × " multiplier, the multiplier without trailing zeros.
    static std::string multiplierText(std::int32_t levelCash, double multiplier);

    const std::shared_ptr<QuavlePlayer>& safe() const { return _safe; }
    const std::shared_ptr<TextField>& multiplier() const { return _multiplierText; }
    const std::shared_ptr<TextField>& total() const { return _totalText; }
    int previousStage() const;
    int currentStage() const;
    int totalStages() const;

private:
    void safeAppeared();
    void cashGoesIn();
    void disappear();
    void follow();
    void finish();
    void after(double seconds, std::function<void()> call);

    MagicTimeEventData _entry;
    ILocalization* _localization;
    ApplicationServices* _services;
    std::shared_ptr<QuavlePlayer> _safe;
    std::shared_ptr<TextField> _multiplierText;
    std::shared_ptr<TextField> _totalText;
    std::function<void()> _complete;
    std::shared_ptr<Enterframer> _follower;
    double _followStartX = 0, _followStartY = 0;
    bool _fading = false;
    std::int32_t _totalCashDisplaying = 0;
    std::vector<SchedulerId> _calls;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
