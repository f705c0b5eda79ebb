/*
 * Plays a timed sequence on the stage, each step scheduling the next: animate raises the safe,
 * safeAppeared shows the multiplier, cashGoesIn runs the stage change and the count, disappear
 * fades the safe and finish calls back. A safe that was already full goes from safeAppeared
 * straight to disappear. The steps share the movie, two text fields and a list of scheduled calls,
 * which dispose tears down. Scheduled steps check a shared flag before they touch the object,
 * since it may have been disposed by then.
 */
#include "map/events/SafeEventMagicTimeAnimator.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/IAssetLoader.h"
#include "core/utils/Enterframer.h"
#include "core/utils/RavariUtils.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {

constexpr char MOVIE[] = "money_box";
constexpr char PLACEHOLDER_1[] = "text_placeholder_1";
constexpr char PLACEHOLDER_2[] = "text_placeholder_2";
constexpr char FONT[] = "marvin_bitmap";

// Supplies the name that log takes from its first argument, as the animator itself has no logName.
struct Named {
    std::string_view logName() const { return "SafeEventMagicTimeAnimator"; }
};

} // namespace

SafeEventMagicTimeAnimator::SafeEventMagicTimeAnimator(MagicTimeEventData entry, ILocalization* localization,
                                                       ApplicationServices* services)
    : _entry(std::move(entry)), _localization(localization), _services(services) {
    // The font stays null when there are no services or no loader; the fields are created all the
    // same, so the later steps can use them until dispose.
    BitmapFontPtr font = services != nullptr && services->loader != nullptr ? services->loader->core().getFont(FONT) : nullptr;
    _multiplierText = std::make_shared<TextField>(200, 50, "", font, 26, 0xFFFFFF);
    _multiplierText->setTouchable(false);
    _multiplierText->setAlpha(0);
    _multiplierText->setAutoSize(TextAutoSize::Horizontal);
    _multiplierText->setHAlign(HAlign::Center);
    _totalText = std::make_shared<TextField>(200, 50, "", font, 30, 0xFFFFFF);
    _totalText->setTouchable(false);
    _totalText->setHAlign(HAlign::Center);
}

SafeEventMagicTimeAnimator::~SafeEventMagicTimeAnimator() { dispose(); }

// Stages are counted from 0 in the record and from 1 in the movie's labels, hence the + 1 here and
// in the two methods below. Without a record all three return 1.
int SafeEventMagicTimeAnimator::previousStage() const { return _entry.eventData ? _entry.eventData->m_displayingStage() + 1 : 1; }
int SafeEventMagicTimeAnimator::currentStage() const { return _entry.eventData ? _entry.eventData->m_currentStage() + 1 : 1; }
int SafeEventMagicTimeAnimator::totalStages() const {
    return _entry.eventData && _entry.eventData->m_proto() ? static_cast<int>(_entry.eventData->m_proto()->stagesCount()) + 1 : 1;
}

// 2.0 gives "2", 1.5 is printed as "1.50" and trimmed to "1.5", and a multiplier that is not
// finite gives "0". The 1e9 bound keeps the integer conversion within range.
std::string SafeEventMagicTimeAnimator::multiplierText(std::int32_t levelCash, double multiplier) {
    std::string m;
    if (std::isfinite(multiplier) && multiplier == std::floor(multiplier) && std::fabs(multiplier) < 1e9) {
        m = std::to_string(static_cast<long long>(multiplier));
    } else if (std::isfinite(multiplier)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", multiplier);
        m = text;
        while (!m.empty() && m.back() == '0') m.pop_back();
        // Trimming zeros stops at the decimal point, so the whole part keeps its own zeros;
        // "10.00" becomes "10." and then "10".
        if (!m.empty() && m.back() == '.') m.pop_back();
    } else {
        m = "0";
    }
    return "+" + std::to_string(levelCash) + " \u00D7 " + m;
}

void SafeEventMagicTimeAnimator::setTotalCashDisplaying(std::int32_t value) {
    _totalCashDisplaying = value;
    if (_totalText) _totalText->setText(std::to_string(value));
}

// Runs call after the delay unless the animator has been disposed. The id is kept so that dispose
// can cancel it; without a scheduler the call is dropped.
void SafeEventMagicTimeAnimator::after(double seconds, std::function<void()> call) {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler == nullptr) return;
    std::weak_ptr<bool> alive = _alive;
    _calls.push_back(scheduler->delayCall(seconds, [alive, call = std::move(call)] {
        if (auto a = alive.lock(); a && *a) call();
    }));
}

// The callback can run before this returns: when the movie, the stage or the record is missing,
// finish is called directly.
void SafeEventMagicTimeAnimator::animate(std::function<void()> completeCallback) {
    _complete = std::move(completeCallback);
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    Stage* stage = _services != nullptr ? _services->stage : nullptr;
    // The movie is created just when a scheduler exists, so a non-null _safe implies one for the
    // steps that follow.
    if (_entry.animationLibrary && scheduler != nullptr) {
        try {
            _safe = RavariUtils::createQuavleAnimation(MOVIE, *_entry.animationLibrary, *scheduler);
        } catch (const std::exception& error) {
            log(Named{}, "no movie", MOVIE, error.what());
        }
    }
    if (!_safe || stage == nullptr || !_entry.eventData) {
        if (!_safe) log(Named{}, "no safe to show");
        finish();
        return;
    }
    const int previous = previousStage();
    const bool full = previous >= totalStages();
    _safe->playAnimation("stop_" + std::to_string(previous), false);
    _safe->setTouchable(false);
    // Starts below the bottom edge of the stage, so that the tween to half the stage's height
    // brings it into view.
    _safe->setPosition(stage->stageWidth() / 2, stage->stageHeight() + _safe->height());
    stage->addChild(_safe);
    std::weak_ptr<bool> alive = _alive;
    scheduler->tween(_safe, RISE_TIME)
        .animate("y", stage->stageHeight() / 2)
        .animate("scale", 0.75)
        .onComplete([this, alive] {
            if (auto a = alive.lock(); a && *a) safeAppeared();
        });
    setTotalCashDisplaying(_entry.eventData->cashCollectedPrev);
    if (const DisplayObject* holder = _safe->getPlaceholder(PLACEHOLDER_2)) {
        const auto* container = dynamic_cast<const DisplayObjectContainer*>(holder);
        const DisplayObject* first = container != nullptr ? container->getChildAt(0) : nullptr;
        // The total is centred on the placeholder's first child: with a width of 120 and the child
        // at x = 0, the field starts at -60. The pivot of 25 is half its height of 50. Without
        // such a child, 120 and the origin are used.
        const double width = first != nullptr ? first->width() : 120;
        _totalText->setSize(width, 50);
        _totalText->setPivotY(25);
        _totalText->setX((first != nullptr ? first->x() : 0) - width / 2);
        _totalText->setY(first != nullptr ? first->y() : 0);
        _safe->addChildToPlaceHolder(PLACEHOLDER_2, _totalText);
    }
    // Comes after setTotalCashDisplaying, which wrote the number into the same field and would
    // otherwise overwrite the full text.
    if (full) {
        _totalText->setText(_localization != nullptr ? _localization->getLocalizedText("general_text_lives_full") : "general_text_lives_full");
        _safe->playAnimation("stop_" + std::to_string(currentStage()), false);
    }
}

void SafeEventMagicTimeAnimator::safeAppeared() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    Stage* stage = _services != nullptr ? _services->stage : nullptr;
    if (previousStage() >= totalStages()) {
        after(FULL_DELAY, [this] { disappear(); });
        return;
    }
    _multiplierText->setText(multiplierText(_entry.levelCash, _entry.cashMultiplier));
    _multiplierText->setPivotX(_multiplierText->width() / 2);
    _multiplierText->setPivotY(_multiplierText->height() / 2);
    if (const DisplayObject* holder = _safe ? _safe->getPlaceholder(PLACEHOLDER_1) : nullptr) {
        // The multiplier is a child of the stage and not of the safe, so the placeholder's
        // position has to be converted to global coordinates.
        const Point at = holder->localToGlobal(Point{0, 0});
        _multiplierText->setPosition(at.x, at.y);
        _multiplierText->setRotation(holder->rotation());
    }
    if (stage != nullptr) stage->addChild(_multiplierText);
    if (scheduler != nullptr) {
        const double y = _multiplierText->y();
        // Starts 50 lower and slides up to y while turning opaque. It is done after 0.2 s, well
        // before CASH_DELAY ends and cashGoesIn records the resting position.
        _multiplierText->setY(y + 50);
        scheduler->tween(_multiplierText, 0.1).animate("y", y).animate("alpha", 1).setDelay(0.1);
    }
    after(CASH_DELAY, [this] { cashGoesIn(); });
}

void SafeEventMagicTimeAnimator::cashGoesIn() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (!_safe || scheduler == nullptr) return;
    // Going from stage 1 to stage 2 plays "1_to_2".
    const std::string label = std::to_string(previousStage()) + "_to_" + std::to_string(currentStage());
    _safe->playAnimation(label, false);
    // follow compares against this position to tell when the movie has begun to move the
    // placeholder.
    _followStartX = _multiplierText->x();
    _followStartY = _multiplierText->y();
    _fading = false;
    std::weak_ptr<bool> alive = _alive;
    _follower = Enterframer::create(*scheduler, [this, alive](Enterframer*) {
        if (auto a = alive.lock(); a && *a) follow();
    });
    const std::int32_t from = _entry.eventData ? _entry.eventData->cashCollectedPrev : 0;
    const std::int32_t to = _entry.eventData ? _entry.eventData->m_cashCollected() : 0;
    setTotalCashDisplaying(from);
    // The count starts 1.45 s after this call and ends 0.6 s later. Its two lambdas use this
    // without checking the flag, so dispose has to remove the tweens of _totalText.
    scheduler->tween(_totalText, COUNT_TIME)
        .animate([this] { return static_cast<double>(_totalCashDisplaying); },
                 [this](double v) { setTotalCashDisplaying(static_cast<std::int32_t>(std::lround(v))); }, to)
        .setDelay(COUNT_DELAY);
    // A label the movie lacks counts as 0 frames, so the safe still fades, after the 50 extra
    // frames alone.
    const double frames = _safe->hasAnimation(label) ? _safe->getSequenceLength(label) : 0;
    _calls.push_back(scheduler->delayCallByFrames(frames + DISAPPEAR_EXTRA_FRAMES, [this, alive] {
        if (auto a = alive.lock(); a && *a) disappear();
    }));
}

// Runs on the follower's ticks and keeps the text on the placeholder. The first change of position
// starts the fade, and _fading keeps later ticks from starting it again.
void SafeEventMagicTimeAnimator::follow() {
    if (!_follower || !_safe) return;
    if (const DisplayObject* holder = _safe->getPlaceholder(PLACEHOLDER_1)) {
        const Point at = holder->localToGlobal(Point{0, 0});
        _multiplierText->setPosition(at.x, at.y);
        _multiplierText->setRotation(holder->rotation());
    }
    const bool moved = _multiplierText->x() != _followStartX || _multiplierText->y() != _followStartY;
    if (moved && !_fading) {
        _fading = true;
        if (Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr) {
            scheduler->tween(_multiplierText, TEXT_FADE).animate("alpha", 0);
        }
    }
    // Tested in the same tick that starts the fade, so if currentTime has already reached
    // TEXT_FADE the text stops following at once and fades where it stands.
    if (_fading && _follower->currentTime >= TEXT_FADE) {
        _follower->dispose();
        _follower.reset();
    }
}

void SafeEventMagicTimeAnimator::disappear() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (!_safe || scheduler == nullptr) {
        finish();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    scheduler->tween(_safe, DISAPPEAR_TIME).animate("alpha", 0).onComplete([this, alive] {
        if (auto a = alive.lock(); a && *a) finish();
    });
}

// The callback is moved to a local and the member cleared first, so it runs at most once per
// animate. Nothing is touched after done(), which leaves the callback free to destroy the
// animator.
void SafeEventMagicTimeAnimator::finish() {
    if (!_complete) return;
    auto done = std::move(_complete);
    _complete = nullptr;
    done();
}

// Can be called by the owner and again by the destructor, since the second pass finds everything
// empty. It does not call the completion callback. The services are still read here, so they must
// outlive the animator.
void SafeEventMagicTimeAnimator::dispose() {
    *_alive = false;
    if (_follower) {
        _follower->dispose();
        _follower.reset();
    }
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler != nullptr) {
        // Calls and tweens are ended while the objects are still held, as removeTweens needs them
        // to find their tweens; only then are they taken off the stage and released.
        for (const SchedulerId id : _calls) scheduler->cancel(id);
        for (const auto& object : {std::static_pointer_cast<DisplayObject>(_safe), std::static_pointer_cast<DisplayObject>(_multiplierText),
                                   std::static_pointer_cast<DisplayObject>(_totalText)}) {
            if (object) scheduler->removeTweens(object);
        }
    }
    _calls.clear();
    for (const auto& object : {std::static_pointer_cast<DisplayObject>(_safe), std::static_pointer_cast<DisplayObject>(_multiplierText),
                               std::static_pointer_cast<DisplayObject>(_totalText)}) {
        if (object) object->removeFromParent(true);
    }
    _safe.reset();
    _multiplierText.reset();
    _totalText.reset();
}

} // namespace wsp
